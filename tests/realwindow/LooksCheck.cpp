// Checks what a player sees of the real game window in a screenshot: whole
// letters in the name labels, even pictures at a fractional scale, and the
// table after a double click; and measures a window manager's title text.
//
//   tipsu-looks-check names  SHOT X Y SCALE     the names' letters are whole
//   tipsu-looks-check even   SHOT X Y SCALE     the table piles' dots solid
//   tipsu-looks-check hand   SHOT X Y SCALE     the hand card's frame and dots
//   tipsu-looks-check textbox SHOT LEFT TOP WIDTH HEIGHT SCALE [LINES]
//                                               a box's text centred, no lone
//                                               last word, at least LINES lines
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
#include "PictureChecks.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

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

int Rounded(double length)
{
    return int(std::lround(length));
}

// The kind whose art, scaled by nearest pixel, the seen picture is closest
// to, summed over all pixels.
template <typename Art>
int ClosestKind(const QImage& seen, Art art)
{
    qint64 best = -1;
    int kind = 0;
    for (int k = 1; k <= 6; ++k) {
        const QImage near = art(k).scaled(seen.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        qint64 off = 0;
        for (int yy = 0; yy < seen.height(); ++yy)
            for (int xx = 0; xx < seen.width(); ++xx) {
                const QRgb p = seen.pixel(xx, yy);
                const QRgb q = near.pixel(xx, yy);
                off += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        if (best < 0 || off < best) {
            best = off;
            kind = k;
        }
    }
    return kind;
}

// Every shading dot of a picture shown at a ratio that is not whole reaches
// its full colour (a solid core), with a soft pixel on one side at most.
// Nearest-pixel scaling keeps the cores but makes pixels of two widths,
// which the table's test of the scaled stripes finds; smoothing to the exact
// ratio leaves dots grey (at 1.25) or soft on both sides (at 1.75).
int CheckDots(const char* what, const QImage& art, const QImage& seen, double ratio, bool everyDot)
{
    const tipsu::looks::Dots dots =
        tipsu::looks::DotsSeen(art, seen, double(seen.width()) / art.width(), double(seen.height()) / art.height());
    std::printf("%s at %.3g: %d dots, %d solid, %d soft on both sides\n", what, ratio, dots.dots, dots.solid,
                dots.twoSided);
    if (dots.dots == 0)
        return 0;  // a face whose shading has no lone dots
    if (everyDot ? dots.solid < dots.dots : dots.solid * 10 < dots.dots * 9)
        return Fail("shading dots do not reach their full colour in", QString::fromLatin1(what));
    if (dots.twoSided > 0)
        return Fail("shading dots soft on both sides in", QString::fromLatin1(what));
    return 0;
}

int CheckEven(const ex::Lists& lists, const QImage& shot, int x, int y, double scale)
{
    // Each table pile shows one card with the count 1.
    const QSize size(Rounded(80 * scale), Rounded(100 * scale));
    for (int left : {144, 232, 320}) {
        const QImage seen = shot.copy(x + Rounded(left * scale), y + Rounded(176 * scale), size.width(), size.height());
        const int kind = ClosestKind(seen, [&](int k) { return ex::TablePile(lists, k, 1); });
        const QByteArray what = QStringLiteral("the table pile at %1").arg(left).toLatin1();
        if (CheckDots(what.constData(), ex::TablePile(lists, kind, 1), seen, scale, true) != 0)
            return 1;
    }
    return 0;
}

// The human's card in hand: the picture at half size, each of its pixels,
// or of its half-size pixels, an even square of whole screen pixels, as
// large as fits, in the middle of its place. Its frame is as thick on every
// side; nothing is blended, and its face keeps the art's tone; where the
// art's own pixels show, every dot of its shading is there.
int CheckHand(const ex::Lists& lists, const QImage& shot, int x, int y, double scale)
{
    const QImage place = shot.copy(x + Rounded(328 * scale), y + Rounded(336 * scale), Rounded(40 * scale),
                                   Rounded(50 * scale));
    QRect bounds;
    for (int j = 0; j < place.height(); ++j)
        for (int i = 0; i < place.width(); ++i)
            if ((place.pixel(i, j) & 0xffffff) == 0)
                bounds |= QRect(i, j, 1, 1);
    if (bounds.isEmpty())
        return Fail("no hand card");
    const QImage seen = place.copy(bounds);
    const int kind = ClosestKind(seen, [&](int k) { return ex::HandCard(lists, k, 0); });
    const QImage art = ex::HandCard(lists, kind, 0).convertToFormat(QImage::Format_RGB32);
    const tipsu::looks::Frame frame = tipsu::looks::FrameOf(seen);
    std::printf("hand card (kind %d) %dx%d at scale %.3g, frame: %s\n", kind, seen.width(), seen.height(), scale,
                qPrintable(frame.Text()));
    if (frame.left != frame.right || frame.top != frame.bottom || frame.left != frame.top || frame.left == 0)
        return Fail("the hand card's frame is uneven:", frame.Text());
    if (std::abs(bounds.left() - (place.width() - 1 - bounds.right())) > 1 ||
        std::abs(bounds.top() - (place.height() - 1 - bounds.bottom())) > 1)
        return Fail("the hand card is not in the middle of its place");
    std::set<QRgb> colours;
    for (int j = 0; j < art.height(); ++j)
        for (int i = 0; i < art.width(); ++i)
            colours.insert(art.pixel(i, j) & 0xffffff);
    int blended = 0;
    for (int j = 0; j < seen.height(); ++j)
        for (int i = 0; i < seen.width(); ++i)
            if (colours.count(seen.pixel(i, j) & 0xffffff) == 0)
                ++blended;
    auto tone = [](const QImage& image) {
        double sum = 0;
        for (int j = 0; j < image.height(); ++j)
            for (int i = 0; i < image.width(); ++i)
                sum += qGray(image.pixel(i, j));
        return sum / (image.width() * image.height());
    };
    // The face inside the frame: the frame, a line, keeps whole pixels.
    const int artFrame = tipsu::looks::FrameOf(art).left;
    const double artTone = tone(art.copy(art.rect().adjusted(artFrame, artFrame, -artFrame, -artFrame)));
    const double seenTone =
        tone(seen.copy(seen.rect().adjusted(frame.left, frame.top, -frame.right, -frame.bottom)));
    const double blendedShare = 100.0 * blended / (seen.width() * seen.height());
    const double toneDiff = 100.0 * (seenTone - artTone) / artTone;
    std::printf("hand card at scale %.3g: %.1f %% blended, face tone %+.1f %% of the art\n", scale, blendedShare,
                toneDiff);
    if (blendedShare > 3)
        return Fail("the hand card is blended");
    if (std::abs(toneDiff) > 3)
        return Fail("the hand card's tone differs from the art's");
    if (seen.width() % art.width() == 0 && seen.width() >= art.width())
        return CheckDots("the hand card", art, seen, double(seen.width()) / art.width(), true);
    return 0;
}

// A box's client area: the text's margins alike, and a last line of more
// than one word.
int CheckTextBox(const QImage& shot, const QRect& client, double scale, int leastLines)
{
    const tipsu::looks::BoxText text = tipsu::looks::TextOf(shot.copy(client), scale);
    std::printf("box text: margins %d and %d, %d lines, %d words on the last\n", text.left, text.right, text.lines,
                text.lastWords);
    if (text.left < 0)
        return Fail("no text in the box");
    // The ink's antialiased edges, and the font's own measure of it, differ
    // from letter to letter by a pixel or two.
    if (std::abs(text.left - text.right) > std::max(2, Rounded(2 * scale)))
        return Fail("the box's text is not centred");
    if (text.lines < leastLines)
        return Fail("the box shows less than its whole text");
    if (text.lines > 1 && text.lastWords < 2)
        return Fail("the box's last line holds one word");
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
    if (mode == QLatin1String("hand"))
        return CheckHand(lists, shot, x, y, arg(5));
    if (mode == QLatin1String("textbox") && (argc == 8 || argc == 9))
        return CheckTextBox(shot, QRect(x, y, int(arg(5)), int(arg(6))), arg(7), argc == 9 ? int(arg(8)) : 1);
    if (mode == QLatin1String("safe"))
        return PrintSafePile(lists, shot, x, y);
    if (mode == QLatin1String("placed") && argc == 7)
        return CheckPlaced(lists, shot, x, y, int(arg(5)), int(arg(6)));
    if (mode == QLatin1String("title") && argc == 7)
        return PrintTitleWidth(shot, QRect(x, y, int(arg(5)), int(arg(6))));
    std::fprintf(stderr, "unknown check\n");
    return 2;
}
