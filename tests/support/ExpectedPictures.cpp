#include "ExpectedPictures.h"

namespace tipsu::expected {

namespace {

void Count(const Lists& lists, QImage& picture, int x, int y, int n)
{
    if (n >= 10) {
        lists.digits.Draw(picture, x, y, n / 10);
        lists.digits.Draw(picture, x + 22, y, n % 10);
    } else {
        lists.digits.Draw(picture, x + 9, y, n);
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
    QImage picture = Blank(80, 100);
    if (n > 0) {
        lists.cards.Draw(picture, 0, 0, topCard);
        Count(lists, picture, 19, 75, n);
    }
    return picture;
}

QImage Stock(const Lists& lists, int n)
{
    QImage picture = Blank(102, 122);
    const int backs = (n + 4) / 5;
    for (int i = 0; i < backs; ++i)
        lists.cards.Draw(picture, 2 * i, 22 - 2 * i, 0);
    if (n > 0)
        Count(lists, picture, 2 * (backs - 1) + 19, 90 - 2 * (backs - 1), n);
    return picture;
}

QImage HandCard(const Lists& lists, int card, int ordinal)
{
    QImage picture = Blank(80, 100);
    lists.cards.Draw(picture, 0, 0, card);
    lists.ordinals.Draw(picture, 20, 64, ordinal);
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
