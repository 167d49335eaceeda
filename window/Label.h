#pragma once
// A transparent auto-sized label: draws only its letters at its top left,
// whatever lies beneath showing between them. Its width follows its caption;
// its height is the design's where one is set, and the letters are fitted
// into that height whole, descenders included, whatever the font.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace tipsu {

class Label : public QWidget {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    void SetTextColor(const QColor& color);
    // The height the layout was designed for; 0 lets the font decide.
    void SetDesignHeight(int height);

    // What is drawn: the font the caption is fitted in (the widget's own, or a
    // smaller size of it where even a raised baseline cannot fit the letters)
    // and the baseline's distance from the top.
    QFont DrawnFont() const { return drawnFont_; }
    int Baseline() const { return baseline_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();

    QString caption_;
    QColor color_ = Qt::black;
    int designHeight_ = 0;
    QFont drawnFont_;
    int baseline_ = 0;
};

}  // namespace tipsu
