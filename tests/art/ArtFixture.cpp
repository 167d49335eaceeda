/*
 * Loads pictures from the Qt resources as ARGB32 and scans them pixel by pixel for the tests'
 * checks. The scans share no state and leave the image unchanged, so they can run in any order.
 * They compare whole QRgb values, alpha included.
 */
#include "ArtFixture.h"

#include <deque>

namespace tipsu::test {

QImage Embedded(const QString& path)
{
    // A path that fails to load gives a null image, which the conversion keeps null.
    return QImage(QStringLiteral(":/art/") + path).convertToFormat(QImage::Format_ARGB32);
}

std::set<QRgb> ColoursOf(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

QRect BoundsWhere(const QImage& image, const std::function<bool(int, int, QRgb)>& keep)
{
    // The null rectangle adds nothing to a union, so it stays null if no pixel matches; matches at
    // (2,3) and (5,4) give a 4 x 2 box.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (keep(x, y, image.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

std::vector<std::vector<bool>> GroundOf(const QImage& image, QRgb colour)
{
    const int w = image.width(), h = image.height();
    std::vector<std::vector<bool>> ground(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w), false));
    std::deque<QPoint> todo;
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || ground[static_cast<size_t>(y)][static_cast<size_t>(x)])
            return;
        if (image.pixel(x, y) != colour)
            return;
        // Marked on queueing, not on popping, so no pixel is queued twice and the loop ends.
        ground[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
        todo.emplace_back(x, y);
    };
    // Start from every pixel of the colour near the edge, inside whatever
    // frame the picture has.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x <= 3 || y <= 3 || x >= w - 4 || y >= h - 4)
                visit(x, y);
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop_front();
        // Only the four side neighbours are followed, so a diagonal outline still holds the fill
        // back.
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    return ground;
}

std::vector<QPoint> DitherDots(const QImage& image)
{
    const QRgb black = qRgb(0, 0, 0);
    std::vector<QPoint> dots;
    // The outermost pixels are skipped to keep all eight neighbours inside the image.
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            if (image.pixel(x, y) != black)
                continue;
            bool alone = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx != 0 || dy != 0) && image.pixel(x + dx, y + dy) == black)
                        alone = false;
            if (alone)
                dots.emplace_back(x, y);
        }
    return dots;
}

}  // namespace tipsu::test
