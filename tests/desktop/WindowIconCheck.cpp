// tipsu-window-icon-check: checks the icon a real window offers, as xprop
// prints its _NET_WM_ICON ("_NET_WM_ICON = W, H, ARGB, ..., W, H, ...").
// There must be one picture at each of the icon theme's sizes and no other,
// every pixel opaque. The 32 px picture is the window icon's own pixels;
// every size is the theme icon of that size on the window icon's white
// ground, and a size that is a multiple of 32 is the 32 px picture enlarged
// into even blocks. A missing, doubled, smoothed or different size fails.
//   tipsu-window-icon-check XPROP_OUTPUT WINDOW_ICON THEME_ICON_DIR SIZE...

#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

int failures = 0;

void Fail(int size, const QString& what)
{
    std::printf("FAIL: the window's %d x %d icon: %s\n", size, size, qPrintable(what));
    ++failures;
}

QString At(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

QString Colour(QRgb pixel)
{
    return QStringLiteral("#%1").arg(pixel, 8, 16, QLatin1Char('0'));
}

// The pictures of the property, by width; false if it does not parse.
bool ReadIcons(const QString& path, std::map<int, std::vector<QImage>>& icons)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return false;
    std::vector<quint32> numbers;
    for (const QByteArray& field : text.mid(equals + 1).split(',')) {
        bool ok = false;
        numbers.push_back(field.trimmed().toUInt(&ok));
        if (!ok)
            return false;
    }
    for (size_t i = 0; i + 2 <= numbers.size();) {
        const quint32 width = numbers[i], height = numbers[i + 1];
        i += 2;
        if (width == 0 || height == 0 || width > 1024 || height > 1024 || numbers.size() - i < width * height)
            return false;
        QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, numbers[i++]);
        icons[image.width()].push_back(image);
    }
    return true;
}

void CheckSize(int size, const QImage& icon, const QImage& windowIcon, const QImage& theme)
{
    if (icon.height() != size)
        return Fail(size, QStringLiteral("it is %1 pixels high").arg(icon.height()));
    if (theme.size() != icon.size())
        return Fail(size, QStringLiteral("the theme has no icon of this size"));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) != 255)
                return Fail(size, QStringLiteral("%1 is not opaque: %2").arg(At(x, y), Colour(pixel)));
            const QRgb themed = theme.pixel(x, y);
            const QRgb expected = qAlpha(themed) == 0 ? qRgb(255, 255, 255) : themed;
            if (pixel != expected)
                return Fail(size, QStringLiteral("%1 is %2 where the theme icon on white is %3")
                                      .arg(At(x, y), Colour(pixel), Colour(expected)));
            if (size % windowIcon.width() == 0) {
                const int factor = size / windowIcon.width();
                const QRgb own = windowIcon.pixel(x / factor, y / factor);
                if (pixel != own)
                    return Fail(size, QStringLiteral("%1 is %2 where the window icon enlarged %3 times is %4")
                                          .arg(At(x, y), Colour(pixel))
                                          .arg(factor)
                                          .arg(Colour(own)));
            }
        }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: tipsu-window-icon-check XPROP_OUTPUT WINDOW_ICON THEME_ICON_DIR SIZE...\n");
        return 2;
    }
    std::map<int, std::vector<QImage>> icons;
    if (!ReadIcons(QString::fromLocal8Bit(argv[1]), icons)) {
        std::printf("FAIL: %s is no _NET_WM_ICON as xprop prints it\n", argv[1]);
        return 1;
    }
    const QImage windowIcon = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (windowIcon.isNull()) {
        std::printf("FAIL: cannot read %s\n", argv[2]);
        return 1;
    }
    const QString themeDir = QString::fromLocal8Bit(argv[3]);
    std::map<int, bool> wanted;
    for (int i = 4; i < argc; ++i)
        wanted[std::atoi(argv[i])] = true;

    for (const auto& [size, pictures] : icons) {
        if (!wanted.count(size))
            Fail(size, QStringLiteral("the theme has no such size"));
        else if (pictures.size() != 1)
            Fail(size, QStringLiteral("offered %1 times").arg(pictures.size()));
    }
    for (const auto& [size, unused] : wanted) {
        const auto found = icons.find(size);
        if (found == icons.end()) {
            Fail(size, QStringLiteral("not offered"));
            continue;
        }
        const QImage theme = QImage(themeDir + QStringLiteral("/%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
        CheckSize(size, found->second.front(), windowIcon, theme);
    }
    if (failures == 0) {
        std::printf("ok: the window offers its icon at");
        for (const auto& [size, unused] : wanted)
            std::printf(" %d", size);
        std::printf(" pixels, the theme's pictures on white, the 32 px one the window icon\n");
    }
    return failures == 0 ? 0 : 1;
}
