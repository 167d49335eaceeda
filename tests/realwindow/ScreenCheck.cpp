// Checks a screenshot of the real game window against the artwork, pixel by
// pixel. The expected pictures are composed here from the image lists
// themselves, independently of the window's own drawing code.
//
//   tipsu-screen-check start  SHOT X Y   the table right after start-up
//   tipsu-screen-check marker SHOT X Y   the turn marker is not showing
//
// X and Y are the screen position of the window's client area.

#include "ImageList.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

using tipsu::ImageList;

namespace {

const QRgb Silver = qRgb(192, 192, 192);

struct Context {
    QImage shot;
    int x = 0;
    int y = 0;
    ImageList cards{QStringLiteral("cards"), 7, QSize(80, 100)};
    ImageList digits{QStringLiteral("digits"), 10, QSize(20, 25)};
    ImageList ordinals{QStringLiteral("ordinals"), 3, QSize(40, 32)};
};

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Silver);
    return image;
}

void Count(const Context& c, QImage& picture, int x, int y, int n)
{
    if (n >= 10) {
        c.digits.Draw(picture, x, y, n / 10);
        c.digits.Draw(picture, x + 22, y, n % 10);
    } else {
        c.digits.Draw(picture, x + 9, y, n);
    }
}

QImage Stock(const Context& c, int n)
{
    QImage picture = Blank(102, 122);
    const int backs = (n + 4) / 5;
    for (int i = 0; i < backs; ++i)
        c.cards.Draw(picture, 2 * i, 22 - 2 * i, 0);
    if (n > 0)
        Count(c, picture, 2 * (backs - 1) + 19, 90 - 2 * (backs - 1), n);
    return picture;
}

// The screen region at (left, top) of the client area equals the picture.
bool Equals(const Context& c, const QImage& expected, int left, int top, int fromRow = 0)
{
    for (int py = fromRow; py < expected.height(); ++py)
        for (int px = 0; px < expected.width(); ++px)
            if ((c.shot.pixel(c.x + left + px, c.y + top + py) & 0xffffff) !=
                (expected.pixel(px, py) & 0xffffff))
                return false;
    return true;
}

// A half-size view: every screen pixel is one of the four art pixels of
// its 2 x 2 block, so nothing is smoothed.
bool HalfSizeOf(const Context& c, const QImage& expected, int left, int top)
{
    for (int py = 0; py < expected.height() / 2; ++py)
        for (int px = 0; px < expected.width() / 2; ++px) {
            const QRgb seen = c.shot.pixel(c.x + left + px, c.y + top + py) & 0xffffff;
            bool found = false;
            for (int dy = 0; dy < 2 && !found; ++dy)
                for (int dx = 0; dx < 2 && !found; ++dx)
                    found = (expected.pixel(2 * px + dx, 2 * py + dy) & 0xffffff) == seen;
            if (!found)
                return false;
        }
    return true;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "screen check failed: %s\n", what);
    return 1;
}

int CheckStart(const Context& c)
{
    const int tableLeft[3] = {144, 232, 320};
    for (int pile = 0; pile < 3; ++pile) {
        bool shown = false;
        for (int kind = 1; kind <= 6 && !shown; ++kind) {
            QImage face = c.cards.Picture(kind).convertToFormat(QImage::Format_RGB32);
            Count(c, face, 19, 75, 1);
            shown = Equals(c, face, tableLeft[pile], 176);
        }
        if (!shown)
            return Fail("a table pile does not show one card with the count 1");
    }
    // The turn marker lies over the first 31 rows of the human's stock.
    struct StockPlace { int left, top, count, fromRow; };
    const StockPlace stocks[4] = {{0, 136, 13, 0}, {208, 32, 13, 0}, {448, 168, 12, 0}, {224, 304, 12, 31}};
    for (const StockPlace& s : stocks)
        if (!Equals(c, Stock(c, s.count), s.left, s.top, s.fromRow))
            return Fail("a stock does not show its backs and count");

    bool handShown = false;
    for (int kind = 1; kind <= 6 && !handShown; ++kind) {
        QImage card = c.cards.Picture(kind).convertToFormat(QImage::Format_RGB32);
        c.ordinals.Draw(card, 20, 64, 0);
        handShown = HalfSizeOf(c, card, 328, 336);
    }
    if (!handShown)
        return Fail("the human's small picture does not show the drawn card with \"1.\" at half size");
    const int blankSmall[3][2] = {{24, 264}, {312, 72}, {472, 296}};
    for (const auto& place : blankSmall)
        if (!Equals(c, Blank(40, 50), place[0], place[1]))
            return Fail("an opponent's small picture is not blank silver");
    return 0;
}

int CheckMarkerHidden(const Context& c)
{
    // The marker stood over the top of the human's stock: with it hidden, the
    // stock shows its 12 cards untouched and the rows above it are plain.
    if (!Equals(c, Stock(c, 12), 224, 304))
        return Fail("the turn marker still shows over the human's stock");
    if (!Equals(c, Blank(102, 5), 224, 299))
        return Fail("the turn marker still shows above the human's stock");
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
    Context c;
    c.shot = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    c.x = std::atoi(argv[3]);
    c.y = std::atoi(argv[4]);
    if (c.shot.isNull())
        return Fail("cannot read the screenshot");
    if (c.x + 592 > c.shot.width() || c.y + 453 > c.shot.height())
        return Fail("the window lies outside the screenshot");
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode == QLatin1String("start"))
        return CheckStart(c);
    if (mode == QLatin1String("marker"))
        return CheckMarkerHidden(c);
    std::fprintf(stderr, "unknown check\n");
    return 2;
}
