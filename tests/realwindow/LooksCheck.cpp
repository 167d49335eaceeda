// Checks what a player sees of the real game window in a screenshot: whole
// letters in the name labels, even pictures at a fractional scale, and the
// table after a double click; and measures a window manager's title text.
//
//   tipsu-looks-check names  SHOT X Y SCALE     the names' letters are whole
//   tipsu-looks-check even   SHOT X Y SCALE     the table piles, evenly scaled
//   tipsu-looks-check safe   SHOT X Y           prints a table pile where the
//                                               card in hand makes no payout;
//                                               exits 3 when every one pays
//   tipsu-looks-check placed SHOT X Y PILE KIND that pile got the card once
//   tipsu-looks-check title  SHOT LEFT TOP WIDTH HEIGHT
//                                               prints the title text's width
//
// X and Y are the screen position of the window's client area; the checks
// at scale 1 without SCALE.

#include "ExpectedPictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace ex = tipsu::expected;

namespace {

constexpr QRgb Silver = 0xffc0c0c0u;

int Fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "looks check failed: %s %s\n", what, qPrintable(detail));
    return 1;
}

// The rectangle of the pixels that are not the given colour.
QRect Ink(const QImage& image, QRgb background)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) != (background | 0xff000000u))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QString Rect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

int CheckNames(const QImage& shot, int x, int y, double scale)
{
    // The names' places, and the rows below each label that are plain
    // background (the top of a stock), where a descender could show.
    struct Name { const char* caption; int left, top, width; };
    QFont font(QStringLiteral("URW Bookman"));
    font.setPixelSize(32);
    for (const Name& name : {Name{"Tipsu", 8, 104, 120}, Name{"Rontti", 208, 0, 100}, Name{"Gunhilde", 424, 136, 160}}) {
        const QString caption = QString::fromLatin1(name.caption);
        // The font's own rendering, nothing in the way.
        QImage free(int(200 * scale), int(100 * scale), QImage::Format_RGB32);
        free.setDevicePixelRatio(scale);
        free.fill(Silver);
        QPainter painter(&free);
        painter.setFont(font);
        painter.setPen(QColor(128, 128, 128));
        painter.drawText(QPointF(20, 60), caption);
        painter.end();
        free.setDevicePixelRatio(1);
        const QRect freeInk = Ink(free, Silver);

        const QRect area(x + int(std::lround(name.left * scale)), y + int(std::lround(name.top * scale)),
                         int(std::lround(name.width * scale)), int(std::lround(46 * scale)));
        const QRect ink = Ink(shot.copy(area), Silver);
        const QString detail = caption + QStringLiteral(": ink %1, the font's own %2").arg(Rect(ink), Rect(freeInk));
        if (ink.isEmpty())
            return Fail("a name is missing", detail);
        // A cut row or column makes the ink smaller; a fraction of a pixel
        // in where the glyphs fall may make it one pixel more or less.
        if (std::abs(ink.width() - freeInk.width()) > 1 || std::abs(ink.height() - freeInk.height()) > 1)
            return Fail("a name's letters are not whole", detail);
        if (ink.top() > int(std::lround(10 * scale)) || ink.left() > int(std::lround(6 * scale)))
            return Fail("a name does not stand at its label's top left", detail);
        std::printf("%s whole: %s\n", name.caption, qPrintable(detail));
    }
    return 0;
}

// A picture at a fractional scale by the game's method: each art pixel
// repeated to the next whole scale, then the whole smoothly reduced.
QImage EvenlyScaled(const QImage& art, QSize size)
{
    const int k = int(std::ceil(double(size.width()) / art.width()));
    return art.scaled(art.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

int Differs(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int yy = 0; yy < a.height(); ++yy)
        for (int xx = 0; xx < a.width(); ++xx) {
            const QRgb p = a.pixel(xx, yy);
            const QRgb q = b.pixel(xx, yy);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

int CheckEven(const ex::Lists& lists, const QImage& shot, int x, int y, double scale)
{
    // Each table pile shows one card with the count 1, every art pixel one
    // and a half screen pixels: one whole and one shared with its neighbour.
    // Nearest-pixel scaling instead gives some pixels one screen pixel and
    // others two, which this comparison finds in every card's dither.
    const QSize size(int(std::lround(80 * scale)), int(std::lround(100 * scale)));
    for (int left : {144, 232, 320}) {
        const QImage seen = shot.copy(x + int(std::lround(left * scale)), y + int(std::lround(176 * scale)),
                                      size.width(), size.height());
        int best = 256;
        int nearestBest = 256;
        for (int kind = 1; kind <= 6; ++kind) {
            const QImage art = ex::TablePile(lists, kind, 1);
            best = std::min(best, Differs(seen, EvenlyScaled(art, size)));
            nearestBest = std::min(
                nearestBest,
                Differs(seen, art.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        }
        std::printf("pile at %d: off the even scaling by %d, off nearest-pixel by %d\n", left, best, nearestBest);
        if (best > 3)
            return Fail("a table pile is not evenly scaled");
    }
    return 0;
}

// The card kinds of the three table piles' tops and the human's card in hand.
bool Kinds(const ex::Lists& lists, const QImage& shot, int x, int y, int tops[3], int& hand)
{
    for (int pile = 0; pile < 3; ++pile) {
        tops[pile] = 0;
        for (int kind = 1; kind <= 6; ++kind)
            if (ex::FirstDifference(shot.copy(x + 144 + 88 * pile, y + 176, 80, 100), ex::TablePile(lists, kind, 1))
                    .isEmpty())
                tops[pile] = kind;
    }
    hand = 0;
    for (int kind = 1; kind <= 6; ++kind)
        if (ex::IsHalfSizeOf(shot.copy(x + 328, y + 336, 40, 50), ex::HandCard(lists, kind, 0)))
            hand = kind;
    return tops[0] && tops[1] && tops[2] && hand;
}

int PrintSafePile(const ex::Lists& lists, const QImage& shot, int x, int y)
{
    int tops[3];
    int hand = 0;
    if (!Kinds(lists, shot, x, y, tops, hand))
        return Fail("cannot tell the table's cards");
    for (int pile = 0; pile < 3; ++pile) {
        const int a = tops[(pile + 1) % 3];
        const int b = tops[(pile + 2) % 3];
        if (a != b || a != hand) {
            std::printf("%d %d\n", pile, hand);
            return 0;
        }
    }
    std::fprintf(stderr, "every table pile would pay out\n");
    return 3;
}

int CheckPlaced(const ex::Lists& lists, const QImage& shot, int x, int y, int pile, int kind)
{
    const QImage seen = shot.copy(x + 144 + 88 * pile, y + 176, 80, 100);
    const QString difference = ex::FirstDifference(seen, ex::TablePile(lists, kind, 2));
    if (!difference.isEmpty())
        return Fail("the pile does not show the card in hand with the count 2:", difference);
    if (!ex::FirstDifference(shot.copy(x + 328, y + 336, 40, 50), ex::Blank(40, 50)).isEmpty())
        return Fail("the human still holds a card");
    return 0;
}

int PrintTitleWidth(const QImage& shot, const QRect& bar)
{
    // The title bar's background runs along each row (a gradient from top to
    // bottom at most); the title is the run of ink around the bar's middle,
    // letters less than a few pixels apart.
    const QImage image = shot.copy(bar);
    std::vector<bool> inked(static_cast<size_t>(image.width()), false);
    for (int yy = 2; yy + 2 < image.height(); ++yy) {
        std::map<QRgb, int> counts;
        for (int xx = 0; xx < image.width(); ++xx)
            ++counts[image.pixel(xx, yy)];
        QRgb background = 0;
        int most = 0;
        for (auto [colour, count] : counts)
            if (count > most) {
                most = count;
                background = colour;
            }
        for (int xx = 0; xx < image.width(); ++xx) {
            const QRgb p = image.pixel(xx, yy);
            const int difference = std::max({std::abs(qRed(p) - qRed(background)),
                                             std::abs(qGreen(p) - qGreen(background)),
                                             std::abs(qBlue(p) - qBlue(background))});
            if (difference > 40)
                inked[static_cast<size_t>(xx)] = true;
        }
    }
    // The run of ink columns, gaps of under 6 columns bridged, that holds
    // or lies nearest the middle.
    const int middle = image.width() / 2;
    int bestLeft = -1;
    int bestRight = -1;
    int bestDistance = 1 << 30;
    for (int xx = 0; xx < image.width();) {
        if (!inked[static_cast<size_t>(xx)]) {
            ++xx;
            continue;
        }
        int right = xx;
        int gap = 0;
        for (int scan = xx + 1; scan < image.width() && gap < 6; ++scan) {
            if (inked[static_cast<size_t>(scan)]) {
                right = scan;
                gap = 0;
            } else {
                ++gap;
            }
        }
        const int distance = middle < xx ? xx - middle : (middle > right ? middle - right : 0);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestLeft = xx;
            bestRight = right;
        }
        xx = right + 1;
    }
    if (bestLeft < 0)
        return Fail("no title text");
    std::printf("%d\n", bestRight - bestLeft + 1);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: tipsu-looks-check MODE SHOT ...\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QImage shot = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        return Fail("cannot read the screenshot");
    auto arg = [&](int i) { return i < argc ? std::atof(argv[i]) : 0.0; };
    const int x = int(arg(3));
    const int y = int(arg(4));
    const ex::Lists lists;
    if (mode == QLatin1String("names"))
        return CheckNames(shot, x, y, argc > 5 ? arg(5) : 1.0);
    if (mode == QLatin1String("even"))
        return CheckEven(lists, shot, x, y, arg(5));
    if (mode == QLatin1String("safe"))
        return PrintSafePile(lists, shot, x, y);
    if (mode == QLatin1String("placed") && argc == 7)
        return CheckPlaced(lists, shot, x, y, int(arg(5)), int(arg(6)));
    if (mode == QLatin1String("title") && argc == 7)
        return PrintTitleWidth(shot, QRect(x, y, int(arg(5)), int(arg(6))));
    std::fprintf(stderr, "unknown check\n");
    return 2;
}
