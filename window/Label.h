#pragma once
// A transparent auto-sized label: draws only its letters at its top left,
// whatever lies beneath showing between them. Its width follows its caption;
// its height is the design's where a replacement font is taller.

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
    void setFont(const QFont& font);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();

    QString caption_;
    QColor color_ = Qt::black;
    int designHeight_ = 0;
};

}  // namespace tipsu
