// Checks a screenshot of the real game window against the artwork, pixel by
// pixel.
//
//   tipsu-screen-check start  SHOT X Y   the table right after start-up
//   tipsu-screen-check marker SHOT X Y   the turn marker is not showing
//
// X and Y are the screen position of the window's client area.

#include "ExpectedPictures.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace ex = tipsu::expected;

namespace {

struct Shot {
    QImage image;
    int x = 0;
    int y = 0;
    // The part of the window's client area at (left, top).
    QImage Region(int left, int top, int width, int height) const
    {
        return image.copy(x + left, y + top, width, height);
    }
};

int Fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "screen check failed: %s %s\n", what, qPrintable(detail));
    return 1;
}

bool ShowsAnyCard(const ex::Lists& lists, const QImage& region)
{
    for (int kind = 1; kind <= 6; ++kind)
        if (ex::FirstDifference(region, ex::TablePile(lists, kind, 1)).isEmpty())
            return true;
    return false;
}

int CheckStart(const ex::Lists& lists, const Shot& shot)
{
    for (int left : {144, 232, 320})
        if (!ShowsAnyCard(lists, shot.Region(left, 176, 80, 100)))
            return Fail("a table pile does not show one card with the count 1");

    // The name labels lie over the first 7 rows of the opponents' stocks and
    // the turn marker over the first rows of the human's, so those rows are
    // left out.
    struct Place { int left, top, count, fromRow; };
    for (const Place& s : {Place{0, 136, 13, 7}, Place{208, 32, 13, 7}, Place{448, 168, 12, 7},
                           Place{224, 304, 12, 36}}) {
        const QImage expected = ex::Stock(lists, s.count).copy(0, s.fromRow, 102, 122 - s.fromRow);
        const QString difference =
            ex::FirstDifference(shot.Region(s.left, s.top + s.fromRow, 102, 122 - s.fromRow), expected);
        if (!difference.isEmpty())
            return Fail("a stock does not show its backs and count:", difference);
    }

    bool handShown = false;
    for (int kind = 1; kind <= 6 && !handShown; ++kind)
        handShown = ex::IsHalfSizeOf(shot.Region(328, 336, 40, 50), ex::HandCard(lists, kind, 0));
    if (!handShown)
        return Fail("the human's small picture does not show the drawn card with \"1.\" at half size");
    for (auto [left, top] : {std::pair{24, 264}, std::pair{312, 72}, std::pair{472, 296}})
        if (!ex::FirstDifference(shot.Region(left, top, 40, 50), ex::Blank(40, 50)).isEmpty())
            return Fail("an opponent's small picture is not plain silver");
    return 0;
}

int CheckMarkerHidden(const ex::Lists& lists, const Shot& shot)
{
    // With the marker hidden the human's stock shows whole and the rows above
    // it are plain background.
    if (!ex::FirstDifference(shot.Region(224, 304, 102, 122), ex::Stock(lists, 12)).isEmpty() ||
        !ex::FirstDifference(shot.Region(224, 299, 102, 5), ex::Blank(102, 5)).isEmpty())
        return Fail("the turn marker still shows at the human's stock");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: tipsu-screen-check start|marker SHOT X Y\n");
        return 2;
    }
    Shot shot;
    shot.image = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    shot.x = std::atoi(argv[3]);
    shot.y = std::atoi(argv[4]);
    if (shot.image.isNull())
        return Fail("cannot read the screenshot");
    if (shot.x < 0 || shot.y < 0 || shot.x + 592 > shot.image.width() || shot.y + 453 > shot.image.height())
        return Fail("the window lies outside the screenshot");
    const ex::Lists lists;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode == QLatin1String("start"))
        return CheckStart(lists, shot);
    if (mode == QLatin1String("marker"))
        return CheckMarkerHidden(lists, shot);
    std::fprintf(stderr, "unknown check\n");
    return 2;
}
