// tipsu-icon-sizes: the 32 x 32 window icon at the sizes a desktop's icon
// theme asks for. Every size is a whole-number multiple of the picture, or
// exactly half of it, and every pixel is copied from one pixel of the picture,
// never blended, so the cherries stay as crisp in a menu as in the window.
//   tipsu-icon-sizes ICON OUTDIR SIZE...   writes OUTDIR/SIZE.png for each size

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Nearest pixel by integer arithmetic alone: column x of the result shows
// column x * width / size of the picture (the top-left pixel of each pair
// when halving), so no rounding mode or filter of a library can smooth it.
QImage ScaleByNearest(const QImage& picture, int size)
{
    const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage source = picture.convertToFormat(format);
    QImage result(size, size, format);
    for (int y = 0; y < size; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y * source.height() / size));
        auto* to = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < size; ++x)
            to[x] = from[x * source.width() / size];
    }
    return result;
}

bool WholeOrHalf(const QImage& picture, int size)
{
    const int side = picture.width();
    return size > 0 && (size % side == 0 || size * 2 == side);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tipsu-icon-sizes ICON OUTDIR SIZE...\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull() || picture.width() != picture.height()) {
        std::fprintf(stderr, "tipsu-icon-sizes: %s is not a square picture\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "tipsu-icon-sizes: cannot make %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (!WholeOrHalf(picture, size)) {
            std::fprintf(stderr, "tipsu-icon-sizes: %s is neither a whole multiple nor half of %d\n",
                         argv[i], picture.width());
            return 1;
        }
        const QString path = outDir + QStringLiteral("/%1.png").arg(size);
        if (!ScaleByNearest(picture, size).save(path, "PNG")) {
            std::fprintf(stderr, "tipsu-icon-sizes: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
