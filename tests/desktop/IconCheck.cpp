// tipsu-icon-check: checks the installed theme icons. Every size must be
// crisp (only the window icon's colours, every pixel fully opaque or fully
// transparent, the ground clear at the corners) and must still show one bunch
// of three cherries: the opaque pixels one connected shape, so that no stalk
// is broken off, and three separate red bodies. The 32 px icon is the window
// icon's pixels with only its ground cleared; every larger size is a smaller
// installed size enlarged into even blocks. A smoothed, blended, shifted,
// broken or missing size fails.
//   tipsu-icon-check ICON PREFIX APP_ID SIZE...

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;
constexpr QRgb Silver = 0xffc0c0c0;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb DarkRed = 0xff800000;
constexpr QRgb Green = 0xff008000;
constexpr QRgb LightGreen = 0xff00ff00;

int failures = 0;

void Fail(const QString& path, const QString& what)
{
    std::printf("FAIL: %s: %s\n", qPrintable(path), qPrintable(what));
    ++failures;
}

// The number of regions of the pixels that pass `in`, joined through edges
// and, with diagonals, through corners too.
int Regions(const QImage& image, const std::function<bool(QRgb)>& in, bool diagonals)
{
    // Seen, by pixel, row after row.
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
    const auto at = [&image](int x, int y) { return static_cast<std::size_t>(y * image.width() + x); };
    int regions = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (seen[at(x, y)] || !in(image.pixel(x, y)))
                continue;
            ++regions;
            std::vector<QPoint> todo{{x, y}};
            seen[at(x, y)] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0) ||
                            !image.rect().contains(q) || seen[at(q.x(), q.y())] ||
                            !in(image.pixel(q)))
                            continue;
                        seen[at(q.x(), q.y())] = true;
                        todo.push_back(q);
                    }
            }
        }
    return regions;
}

void CheckCrisp(const QString& path, const QImage& icon)
{
    static const std::set<QRgb> palette{Black, White, Silver, Red, DarkRed, Green, LightGreen};
    std::set<QRgb> strays;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb p = icon.pixel(x, y);
            if (p != 0 && !palette.count(p))
                strays.insert(p);
        }
    if (!strays.empty())
        Fail(path, QStringLiteral("%1 colours that are not the icon's, such as #%2")
                       .arg(strays.size())
                       .arg(*strays.begin(), 8, 16, QLatin1Char('0')));
    const int last = icon.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        if (icon.pixel(corner) != 0)
            Fail(path, QStringLiteral("the corner (%1, %2) is not transparent").arg(corner.x()).arg(corner.y()));

    const int shapes = Regions(icon, [](QRgb p) { return qAlpha(p) == 255; }, true);
    if (shapes != 1)
        Fail(path, QStringLiteral("the picture falls into %1 pieces, not one bunch").arg(shapes));
    const int cherries = Regions(
        icon, [](QRgb p) { return p == Red || p == DarkRed || p == White || p == Silver; }, false);
    if (cherries != 3)
        Fail(path, QStringLiteral("%1 cherries, not 3").arg(cherries));
}

// Every pixel of big is the pixel of small it covers.
void CheckEnlarged(const QString& path, const QImage& big, const QImage& small)
{
    int wrong = 0;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) {
            const QRgb want = small.pixel(x * small.width() / big.width(), y * small.height() / big.height());
            if (big.pixel(x, y) != want && wrong++ < 3)
                Fail(path, QStringLiteral("(%1, %2) is #%3, not #%4 of the %5 px icon")
                               .arg(x)
                               .arg(y)
                               .arg(big.pixel(x, y), 8, 16, QLatin1Char('0'))
                               .arg(want, 8, 16, QLatin1Char('0'))
                               .arg(small.width()));
        }
}

// The theme's 32 px icon is the window icon where it is opaque, and clear
// only where the window icon has its white ground; its white highlights stay.
void CheckWindowIcon(const QString& path, const QImage& theme, const QImage& window)
{
    if (theme.size() != window.size()) {
        Fail(path, QStringLiteral("not the window icon's size"));
        return;
    }
    int whites = 0;
    for (int y = 0; y < theme.height(); ++y)
        for (int x = 0; x < theme.width(); ++x) {
            const QRgb got = theme.pixel(x, y), want = window.pixel(x, y);
            whites += got == White;
            if (got != want && !(got == 0 && want == White)) {
                Fail(path, QStringLiteral("(%1, %2) is #%3, the window icon's pixel is #%4")
                               .arg(x)
                               .arg(y)
                               .arg(got, 8, 16, QLatin1Char('0'))
                               .arg(want, 8, 16, QLatin1Char('0')));
                return;
            }
        }
    if (whites == 0)
        Fail(path, QStringLiteral("the white highlights on the cherries are gone"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: tipsu-icon-check ICON PREFIX APP_ID SIZE...\n");
        return 2;
    }
    const QImage window = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (window.isNull()) {
        std::printf("FAIL: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const QString id = QString::fromLocal8Bit(argv[3]);

    std::map<int, QImage> icons;
    std::map<int, QString> paths;
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString path = QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(prefix).arg(size).arg(id);
        const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
        if (icon.isNull()) {
            Fail(path, QStringLiteral("missing or not a picture"));
            continue;
        }
        if (icon.size() != QSize(size, size)) {
            Fail(path, QStringLiteral("%1 x %2, not %3 x %3").arg(icon.width()).arg(icon.height()).arg(size));
            continue;
        }
        icons[size] = icon;
        paths[size] = path;
    }

    for (const auto& [size, icon] : icons) {
        const int before = failures;
        CheckCrisp(paths[size], icon);
        if (size == window.width()) {
            CheckWindowIcon(paths[size], icon, window);
        } else if (size > 24) {
            // Enlarged from the largest smaller size that divides it.
            int from = 0;
            for (const auto& [smaller, unused] : icons)
                if (smaller < size && size % smaller == 0)
                    from = smaller;
            if (from == 0)
                Fail(paths[size], QStringLiteral("no smaller installed size divides it"));
            else
                CheckEnlarged(paths[size], icon, icons[from]);
        }
        if (failures == before)
            std::printf("ok: %s\n", qPrintable(paths[size]));
    }
    return failures == 0 ? 0 : 1;
}
