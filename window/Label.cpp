#include "Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace tipsu {

Label::Label(QWidget* parent) : QWidget(parent)
{
    // A caption over a picture must not take the picture's clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Fit();
}

void Label::SetCaption(const QString& caption)
{
    caption_ = caption;
    Fit();
    update();
}

void Label::SetTextColor(const QColor& color)
{
    color_ = color;
    update();
}

void Label::SetDesignHeight(int height)
{
    designHeight_ = height;
    Fit();
}

void Label::setFont(const QFont& font)
{
    QWidget::setFont(font);
    Fit();
}

void Label::changeEvent(QEvent* event)
{
    // A font can also arrive from the parent, past setFont.
    if (event->type() == QEvent::FontChange)
        Fit();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent* /*event*/)
{
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_);
    // No background: whatever lies beneath shows between the letters.
    painter.drawText(QPointF(0, QFontMetricsF(font()).ascent()), caption_);
}

void Label::Fit()
{
    const QFontMetrics metrics(font());
    // A replacement font may be taller than the one the layout was drawn
    // with; the design's height keeps the label's footprint as planned.
    const int height = designHeight_ > 0 ? designHeight_ : metrics.height();
    resize(metrics.horizontalAdvance(caption_), height);
}

}  // namespace tipsu
