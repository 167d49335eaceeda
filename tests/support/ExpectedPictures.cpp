#include "ExpectedPictures.h"

#include <QPainter>
#include <QPoint>

namespace tipsu::expected {

namespace {

// The table's layout written out as numbers, pile by pile, rather than
// computed the way the window computes it, so that a wrong formula in the
// window cannot pass by being copied here.

const QSize CardSize(80, 100);
const QSize StockSize(102, 122);

// Where a count's picture stands: a count below 10 is one digit, a larger
// one its tens and its units.
struct CountPlace {
    QPoint single;
    QPoint tens;
    QPoint units;
};

// A table pile's count, on the face of its top card.
const CountPlace TableCount{{28, 75}, {19, 75}, {41, 75}};

// A stock by its number of cards: one back for every five cards, each back
// two pixels right of and above the one beneath, and the count on the top
// back. The backs of a stack are the top backs of its row and every row
// above it, bottom first.
struct StockRow {
    int fewest;
    int most;
    QPoint topBack;
    CountPlace count;
};
const StockRow StockRows[] = {
    {1, 5, {0, 22}, {{28, 90}, {19, 90}, {41, 90}}},
    {6, 10, {2, 20}, {{30, 88}, {21, 88}, {43, 88}}},
    {11, 15, {4, 18}, {{32, 86}, {23, 86}, {45, 86}}},
    {16, 20, {6, 16}, {{34, 84}, {25, 84}, {47, 84}}},
    {21, 25, {8, 14}, {{36, 82}, {27, 82}, {49, 82}}},
    {26, 30, {10, 12}, {{38, 80}, {29, 80}, {51, 80}}},
    {31, 35, {12, 10}, {{40, 78}, {31, 78}, {53, 78}}},
    {36, 40, {14, 8}, {{42, 76}, {33, 76}, {55, 76}}},
    {41, 45, {16, 6}, {{44, 74}, {35, 74}, {57, 74}}},
    {46, 50, {18, 4}, {{46, 72}, {37, 72}, {59, 72}}},
    {51, 54, {20, 2}, {{48, 70}, {39, 70}, {61, 70}}},
};

// The ordinal sticker of a card in hand.
const QPoint OrdinalAt(20, 64);

// Qt's own drawing, not the image list's masked copy: the pictures' alpha
// is 0 or 255, so both give the same pixels.
void Put(QImage& picture, QPoint at, const QImage& art)
{
    QPainter painter(&picture);
    painter.drawImage(at, art);
}

void Count(const Lists& lists, QImage& picture, const CountPlace& place, int n)
{
    if (n >= 10) {
        Put(picture, place.tens, lists.digits.Picture(n / 10));
        Put(picture, place.units, lists.digits.Picture(n % 10));
    } else {
        Put(picture, place.single, lists.digits.Picture(n));
    }
}

QRgb Rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xffffffu;
}

}  // namespace

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(192, 192, 192));
    return image;
}

QImage TablePile(const Lists& lists, int topCard, int n)
{
    QImage picture = Blank(CardSize.width(), CardSize.height());
    if (n > 0) {
        Put(picture, QPoint(0, 0), lists.cards.Picture(topCard));
        Count(lists, picture, TableCount, n);
    }
    return picture;
}

QImage Stock(const Lists& lists, int n)
{
    QImage picture = Blank(StockSize.width(), StockSize.height());
    for (const StockRow& row : StockRows) {
        if (n < row.fewest)
            break;
        Put(picture, row.topBack, lists.cards.Picture(0));
        if (n <= row.most) {
            Count(lists, picture, row.count, n);
            break;
        }
    }
    return picture;
}

QImage HandCard(const Lists& lists, int card, int ordinal)
{
    QImage picture = Blank(CardSize.width(), CardSize.height());
    Put(picture, QPoint(0, 0), lists.cards.Picture(card));
    Put(picture, OrdinalAt, lists.ordinals.Picture(ordinal));
    return picture;
}

QString FirstDifference(const QImage& seen, const QImage& expected)
{
    if (seen.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(seen.width()).arg(seen.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (Rgb(seen, x, y) != Rgb(expected, x, y))
                return QStringLiteral("pixel (%1,%2) is #%3, expected #%4")
                    .arg(x).arg(y)
                    .arg(Rgb(seen, x, y), 6, 16, QLatin1Char('0'))
                    .arg(Rgb(expected, x, y), 6, 16, QLatin1Char('0'));
    return {};
}

bool IsHalfSizeOf(const QImage& seen, const QImage& expected)
{
    if (seen.width() * 2 != expected.width() || seen.height() * 2 != expected.height())
        return false;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            const QRgb pixel = Rgb(seen, x, y);
            bool found = false;
            for (int dy = 0; dy < 2 && !found; ++dy)
                for (int dx = 0; dx < 2 && !found; ++dx)
                    found = Rgb(expected, 2 * x + dx, 2 * y + dy) == pixel;
            if (!found)
                return false;
        }
    return true;
}

}  // namespace tipsu::expected
