// tipsu-icon-check: checks the installed theme icons against the window
// icon, pixel by pixel. At a whole multiple k of the picture every pixel must
// have become an even k x k block of its own colour; at half size every
// pixel must be one of the four it stands for, and the top-left one of them
// so that the small icon is the same whatever machine made it. A smoothed,
// blended, shifted or missing size fails.
//   tipsu-icon-check ICON PREFIX APP_ID SIZE...

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

int Check(const QImage& picture, const QString& path, int size)
{
    const QImage icon(path);
    if (icon.isNull()) {
        std::printf("FAIL: %s is missing or not a picture\n", qPrintable(path));
        return 1;
    }
    if (icon.width() != size || icon.height() != size) {
        std::printf("FAIL: %s is %d x %d, not %d x %d\n", qPrintable(path), icon.width(), icon.height(),
                    size, size);
        return 1;
    }
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb want = picture.pixel(x * picture.width() / size, y * picture.height() / size);
            const QRgb got = icon.pixel(x, y);
            if (got != want && wrong++ < 5)
                std::printf("FAIL: %s at (%d, %d) is #%08x, the icon's pixel is #%08x\n", qPrintable(path),
                            x, y, got, want);
        }
    }
    if (wrong > 0) {
        std::printf("FAIL: %s has %d pixels that are not the icon's\n", qPrintable(path), wrong);
        return 1;
    }
    std::printf("ok: %s\n", qPrintable(path));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: tipsu-icon-check ICON PREFIX APP_ID SIZE...\n");
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull()) {
        std::printf("FAIL: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const QString id = QString::fromLocal8Bit(argv[3]);
    int failures = 0;
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        failures += Check(picture,
                          QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(prefix).arg(size).arg(id),
                          size);
    }
    return failures == 0 ? 0 : 1;
}
