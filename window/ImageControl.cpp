#include "ImageControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRectF>
#include <QResizeEvent>

namespace tipsu {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

QImage& ImageControl::Picture()
{
    if (picture_.isNull()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
        UpdateOpaque();
    }
    return picture_;
}

void ImageControl::SetPicture(const QImage& picture)
{
    picture_ = picture;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    UpdateOpaque();
    update();
}

void ImageControl::SetStretch(bool stretch)
{
    if (stretch_ == stretch)
        return;
    stretch_ = stretch;
    UpdateOpaque();
    update();
}

void ImageControl::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
}

void ImageControl::Rectangle(int x1, int y1, int x2, int y2)
{
    QImage& picture = Picture();
    if (x2 > x1 && y2 > y1) {
        QPainter painter(&picture);
        // Filling the outline's area first and the inside over it keeps both
        // exact to the pixel; a stroked pen would straddle pixel edges.
        painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), penColor_);
        if (x2 - x1 > 2 && y2 - y1 > 2)
            painter.fillRect(QRect(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2), brushColor_);
    }
    update();
}

void ImageControl::RepaintNow()
{
    repaint();
}

void ImageControl::paintEvent(QPaintEvent* /*event*/)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // The painter's own transform carries the device pixel ratio, so with
    // smoothing off every scale, the ratio's included, is by nearest pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF source(picture_.rect());
    const QRectF target = stretch_ ? QRectF(rect()) : source;
    painter.drawImage(target, picture_, source);
}

void ImageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateOpaque();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ImageControl::UpdateOpaque()
{
    // Where the picture leaves part of the control uncovered, that part must
    // show whatever lies beneath, so Qt has to paint the parent first there.
    const bool covers = !picture_.isNull() && !picture_.hasAlphaChannel()
        && (stretch_ || (picture_.width() >= width() && picture_.height() >= height()));
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

}  // namespace tipsu
