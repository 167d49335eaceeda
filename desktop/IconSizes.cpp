// tipsu-icon-sizes: the game's icon at the sizes a desktop's icon theme asks
// for. The sizes below the window icon's are drawn for their size by the
// artwork's code (at 16 pixels, halving the 32-pixel icon would break its
// stalks into dots); every larger size is a whole-number multiple of one of
// the drawn pictures, the largest that fits, enlarged by whole pixels so that
// the cherries stay as crisp in a menu as in the window.
//
// The theme icons lie on a transparent ground, so that on a dark panel they
// show as cherries rather than as a white tile; only the ground is cleared,
// so the white highlights on the cherries stay. With --window the same
// pictures keep the window icon's white ground, fully opaque: the window
// offers them at every size, so that a dock or a switcher need not enlarge
// the 32-pixel one. Those it takes as ready pixels, so that the game decodes
// no PNG and loads no image library for its icon: SIZE.rgbx holds the rows
// one after the other, four bytes a pixel, red, green, blue and 255, as
// QImage::Format_RGBX8888 reads them on any byte order.
//   tipsu-icon-sizes [--window] ICON OUTDIR SIZE...   writes OUTDIR/SIZE.png (SIZE.rgbx) for each size

#include "Artwork.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The ground is the top-left pixel's colour. Every region of it that meets
// only black outlines and the picture's edge becomes transparent: the ground
// around the cherries and the pockets of it between their stalks. A pixel of
// that colour that touches any other colour, a highlight on a cherry, stays.
QImage WithoutGround(const QImage& picture)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = result.pixel(0, 0);
    if (qAlpha(ground) == 0)
        return result;
    const QPoint steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Seen, by pixel, row after row.
    std::vector<bool> seen(static_cast<std::size_t>(result.width() * result.height()));
    const auto at = [&result](int x, int y) { return static_cast<std::size_t>(y * result.width() + x); };
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            if (seen[at(x, y)] || result.pixel(x, y) != ground)
                continue;
            // One region of the ground colour, and whether it meets a colour
            // other than black.
            std::vector<QPoint> region, todo{{x, y}};
            seen[at(x, y)] = true;
            bool onlyOutlines = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                region.push_back(p);
                for (const QPoint& step : steps) {
                    const QPoint q = p + step;
                    if (!result.rect().contains(q))
                        continue;
                    const QRgb colour = result.pixel(q);
                    if (colour == ground) {
                        if (!seen[at(q.x(), q.y())]) {
                            seen[at(q.x(), q.y())] = true;
                            todo.push_back(q);
                        }
                    } else if (colour != qRgb(0, 0, 0)) {
                        onlyOutlines = false;
                    }
                }
            }
            if (onlyOutlines)
                for (const QPoint& p : region)
                    result.setPixel(p, 0);
        }
    }
    return result;
}

// A picture drawn on a transparent ground, laid on the window icon's white.
QImage OnWhite(const QImage& picture)
{
    QImage result(picture.size(), QImage::Format_ARGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    return result;
}

// The picture for one size: drawn for it, or the largest drawn picture whose
// side divides it, enlarged; a null picture if there is none.
QImage ForSize(const std::vector<QImage>& drawn, int size)
{
    const QImage* best = nullptr;
    for (const QImage& picture : drawn)
        if (size % picture.width() == 0 && (!best || picture.width() > best->width()))
            best = &picture;
    if (!best)
        return {};
    // Qt's nearest-pixel scaling, at a whole factor, turns every pixel into
    // an even block of its own colour.
    return best->scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool SaveRgbx(const QImage& picture, const QString& path)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGBX8888);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 row = static_cast<qint64>(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        if (out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), row) != row)
            return false;
    return out.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    if (window) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: tipsu-icon-sizes [--window] ICON OUTDIR SIZE...\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "tipsu-icon-sizes: %s is not a square picture\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "tipsu-icon-sizes: cannot make %s\n", argv[2]);
        return 1;
    }
    std::vector<QImage> drawn{window ? icon.convertToFormat(QImage::Format_ARGB32) : WithoutGround(icon)};
    for (int size : tipsu::art::SmallIconSizes) {
        const QImage small = tipsu::art::DrawSmallIcon(size);
        drawn.push_back(window ? OnWhite(small) : small);
    }

    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QImage picture = size > 0 ? ForSize(drawn, size) : QImage();
        if (picture.isNull()) {
            std::fprintf(stderr, "tipsu-icon-sizes: no picture is drawn at %s pixels or a whole part of it\n",
                         argv[i]);
            return 1;
        }
        const QString path = outDir + (window ? QStringLiteral("/%1.rgbx") : QStringLiteral("/%1.png")).arg(size);
        if (!(window ? SaveRgbx(picture, path) : picture.save(path, "PNG"))) {
            std::fprintf(stderr, "tipsu-icon-sizes: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
