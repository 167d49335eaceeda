#include "Label.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tipsu {

namespace {

// Whether the caption's letters, with their baseline at the given height,
// stay within the rows 0..height-1. The metrics are whole pixels of the
// font's logical size; drawn at a higher screen ratio a glyph can reach a
// fraction further, hence one pixel to spare.
bool FitsAt(const QFontMetrics& metrics, const QString& caption, int baseline, int height)
{
    if (baseline + metrics.descent() > height)
        return false;
    const QRect ink = metrics.tightBoundingRect(caption);
    return caption.isEmpty() || (baseline + ink.top() >= 1 && baseline + ink.bottom() < height - 1);
}

}  // namespace

Label::Label(QWidget* parent) : QWidget(parent)
{
    // A caption over a picture must not take the picture's clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Not fitted yet: the font it is made with is seldom the one it shows,
    // and measuring it would load a face that nothing may draw. A label that
    // is given neither caption nor font nor height is fitted before it is
    // first shown.
    resize(0, 0);
}

bool Label::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && !fitted_)
        Fit();
    return QWidget::event(event);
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

void Label::changeEvent(QEvent* event)
{
    // Both the label's own font and one handed down from the parent arrive
    // here.
    if (event->type() == QEvent::FontChange)
        Fit();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent* /*event*/)
{
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(drawnFont_);
    painter.setPen(color_);
    // No background: whatever lies beneath shows between the letters.
    painter.drawText(QPointF(left_, baseline_), caption_);
}

void Label::Fit()
{
    fitted_ = true;
    drawnFont_ = font();
    const QFontMetrics metrics(drawnFont_);
    baseline_ = metrics.ascent();
    if (designHeight_ <= 0) {
        resize(FitWidth(metrics), metrics.height());
        return;
    }
    // A replacement font may be taller than the one the layout was drawn
    // with, mostly by the room it keeps above its capitals. The label keeps
    // the design's height; the baseline rises until the descenders fit, and
    // only where the letters still do not fit is the font made smaller.
    if (!FitsAt(metrics, caption_, baseline_, designHeight_)) {
        baseline_ = designHeight_ - metrics.descent();
        int pixels = QFontInfo(drawnFont_).pixelSize();
        while (!FitsAt(QFontMetrics(drawnFont_), caption_, baseline_, designHeight_) && pixels > 1) {
            drawnFont_.setPixelSize(--pixels);
            const QFontMetrics smaller(drawnFont_);
            baseline_ = std::min(smaller.ascent(), designHeight_ - smaller.descent());
        }
    }
    resize(FitWidth(QFontMetrics(drawnFont_)), designHeight_);
}

int Label::FitWidth(const QFontMetrics& metrics)
{
    // A letter may reach past its advance: the serif of a "T" to the left of
    // the pen, the last "i" past the end. The text moves right by what
    // overhangs on the left, and the label widens by what overhangs on the
    // right, so that no column of a letter is cut.
    const QRect ink = caption_.isEmpty() ? QRect() : metrics.tightBoundingRect(caption_);
    left_ = std::max(0, -ink.left());
    return left_ + std::max(metrics.horizontalAdvance(caption_), ink.isEmpty() ? 0 : ink.right() + 1);
}

}  // namespace tipsu
