#pragma once
// Small picture helpers for the toolkit tests.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <set>

namespace tipsu::test {

// The distinct colours of an image, alpha included.
inline std::set<QRgb> Colours(const QImage& image)
{
    std::set<QRgb> colours;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            colours.insert(argb.pixel(x, y));
    return colours;
}

// A one-pixel checkerboard: any smoothing of it mixes the two colours.
inline QImage Checker(int width, int height, QColor even, QColor odd)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, ((x + y) % 2 == 0 ? even : odd).rgb());
    return image;
}

// A picture in which every pixel has a colour of its own.
inline QImage Unique(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 3, y * 2, 255 - x - y));
    return image;
}

// The widget as it reaches a screen of the given device pixel ratio, over a
// background of a colour the widget does not use.
inline QImage RenderAt(QWidget& widget, qreal ratio, QColor background = QColor(255, 0, 255))
{
    QImage image(qRound(widget.width() * ratio), qRound(widget.height() * ratio),
                 QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace tipsu::test
