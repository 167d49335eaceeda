#pragma once
// A transparent auto-sized label: draws only its letters at its top left,
// whatever lies beneath showing between them. Its width follows its caption;
// its height is the design's where one is set, and the letters are fitted
// into that height whole, descenders included, whatever the font.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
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

    // The font the caption is drawn in: the widget's own, or a smaller size
    // of it where even a raised baseline cannot fit the letters.
    QFont DrawnFont() const { return drawnFont_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();
    int FitWidth(const QFontMetrics& metrics);

    QString caption_;
    QColor color_ = Qt::black;
    int designHeight_ = 0;
    QFont drawnFont_;
    int baseline_ = 0;  // from the top
    int left_ = 0;      // where the text starts
    bool fitted_ = false;
};

}  // namespace tipsu
