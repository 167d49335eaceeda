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
// the 32-pixel one. Those are written as the C++ source of the table that
// WindowIconPixels.h declares, each pixel a QImage::Format_ARGB32 value, laid
// out as the X window's icon property holds them: the game hands them over as
// they stand, and nothing is decoded, converted or unpacked at run time.
//   tipsu-icon-sizes ICON OUTDIR SIZE...             writes OUTDIR/SIZE.png for each size
//   tipsu-icon-sizes --window ICON OUTPUT.cpp SIZE...  writes the window's table

#include "Artwork.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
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

// The window's pictures as the table of WindowIconPixels.h: one array as the
// X icon property holds them, each size's width and height and then its
// pixels, and a table of where each size's pixels begin in it. The output
// depends on nothing but the pictures, so that the same sources always give
// the same bytes.
bool SaveWindowTable(const std::vector<std::pair<int, QImage>>& pictures, const QString& path)
{
    std::string out =
        "// Generated by tipsu-icon-sizes from art/icon.png and the artwork's small icons; edit those,\n"
        "// not this file.\n"
        "#include \"WindowIconPixels.h\"\n\n"
        "namespace tipsu::art {\n\nnamespace {\n\n"
        "alignas(16) constexpr std::uint32_t Property[] = {";
    std::string table;
    std::size_t offset = 0;
    for (const auto& [size, picture] : pictures) {
        const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
        const std::string n = std::to_string(size);
        out += "\n    // " + n + " x " + n + "\n    " + n + "u, " + n + "u,";
        table += "    {" + n + ", Property + " + std::to_string(offset + 2) + "},\n";
        offset += 2 + static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
        int column = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "0x%08xu,", static_cast<unsigned>(line[x]));
                out += column++ % 8 == 0 ? "\n    " : " ";
                out += hex;
            }
        }
    }
    out += "\n};\n\nconstexpr WindowIconPicture Table[] = {\n" + table + "};\n\n}  // namespace\n\n";
    out +=
        "std::span<const WindowIconPicture> WindowIconPictures()\n{\n    return Table;\n}\n\n"
        "std::span<const std::uint32_t> WindowIconProperty()\n{\n    return Property;\n}\n\n"
        "}  // namespace tipsu::art\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size()) &&
           file.flush();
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
        std::fprintf(stderr, "usage: tipsu-icon-sizes ICON OUTDIR SIZE... | --window ICON OUTPUT.cpp SIZE...\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "tipsu-icon-sizes: %s is not a square picture\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!window && !QDir().mkpath(out)) {
        std::fprintf(stderr, "tipsu-icon-sizes: cannot make %s\n", argv[2]);
        return 1;
    }
    std::vector<QImage> drawn{window ? icon.convertToFormat(QImage::Format_ARGB32) : WithoutGround(icon)};
    for (int size : tipsu::art::SmallIconSizes) {
        const QImage small = tipsu::art::DrawSmallIcon(size);
        drawn.push_back(window ? OnWhite(small) : small);
    }

    std::vector<std::pair<int, QImage>> windowPictures;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QImage picture = size > 0 ? ForSize(drawn, size) : QImage();
        if (picture.isNull()) {
            std::fprintf(stderr, "tipsu-icon-sizes: no picture is drawn at %s pixels or a whole part of it\n",
                         argv[i]);
            return 1;
        }
        if (window) {
            windowPictures.emplace_back(size, picture);
            continue;
        }
        const QString path = out + QStringLiteral("/%1.png").arg(size);
        if (!picture.save(path, "PNG")) {
            std::fprintf(stderr, "tipsu-icon-sizes: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (window && !SaveWindowTable(windowPictures, out)) {
        std::fprintf(stderr, "tipsu-icon-sizes: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
