// The contact sheet: every picture large enough to judge each pixel, with
// itself at its own size beside it, then a few put together as the table
// shows them (a full stock with its count, a table pile, cards in hand at
// half size with their ordinals), where the digits and ordinals must read.

#include "Artwork.h"
#include "Palette.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tipsu::art {

namespace {

constexpr int Zoom = 4;
constexpr int Gap = 6;
constexpr int Margin = 16;
constexpr int SheetWidth = 1760;

// Copies the opaque pixels of src onto dst, as the game's image lists do.
void Stamp(QImage& dst, const QImage& src, int x0, int y0)
{
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            if (qAlpha(p) == 255 && dst.rect().contains(x0 + x, y0 + y))
                dst.setPixel(x0 + x, y0 + y, p);
        }
}

QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour::Silver);
    return img;
}

QImage Enlarged(const QImage& src, int k)
{
    QImage out(src.width() * k, src.height() * k, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, src.pixel(x / k, y / k));
    return out;
}

// Half size by nearest pixel, keeping the pixel of each 2 x 2 block at the
// given corner: the game may show either, so both must read.
QImage Halved(const QImage& src, int phase)
{
    QImage out(src.width() / 2, src.height() / 2, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, src.pixel(2 * x + phase, 2 * y + phase));
    return out;
}

void Count(QImage& picture, int x, int y, int n)
{
    if (n >= 10) {
        Stamp(picture, DrawDigit(n / 10), x, y);
        Stamp(picture, DrawDigit(n % 10), x + 22, y);
    } else {
        Stamp(picture, DrawDigit(n), x + 9, y);
    }
}

QImage Stock(int n)
{
    QImage img = Blank(102, 122);
    const int backs = (n + 4) / 5;
    for (int i = 0; i < backs; ++i)
        Stamp(img, DrawCardBack(), 2 * i, 22 - 2 * i);
    const int t = backs - 1;
    Count(img, 2 * t + 19, 90 - 2 * t, n);
    return img;
}

QImage TablePile(int kind, int n)
{
    QImage img = Blank(CardWidth, CardHeight);
    Stamp(img, DrawCardFace(kind), 0, 0);
    Count(img, 19, 75, n);
    return img;
}

QImage HandCard(int kind, int ordinal)
{
    QImage img = Blank(CardWidth, CardHeight);
    Stamp(img, DrawCardFace(kind), 0, 0);
    Stamp(img, DrawOrdinal(ordinal), 20, 64);
    return img;
}

class Sheet {
public:
    // Puts the picture at four times its size with itself beside it.
    void Add(const QImage& picture)
    {
        const int w = picture.width() * Zoom + Gap + picture.width();
        Place(w, picture.height() * Zoom, [=](QImage& dst, int x, int y) {
            Stamp(dst, Enlarged(picture, Zoom), x, y);
            Stamp(dst, picture, x + picture.width() * Zoom + Gap, y);
        });
    }
    // Puts pictures side by side at their own size only.
    void AddSmall(const std::vector<QImage>& pictures)
    {
        int w = 0, h = 0;
        for (const auto& p : pictures) {
            w += p.width() + Gap;
            h = std::max(h, p.height());
        }
        Place(w, h, [=](QImage& dst, int x, int y) {
            for (const auto& p : pictures) {
                Stamp(dst, p, x, y);
                x += p.width() + Gap;
            }
        });
    }
    void NewRow()
    {
        x_ = Margin;
        y_ += rowHeight_ + 3 * Gap;
        rowHeight_ = 0;
    }
    QImage Finish()
    {
        QImage sheet = Blank(SheetWidth, y_ + rowHeight_ + Margin);
        for (const auto& item : items_)
            item.draw(sheet, item.x, item.y);
        return sheet;
    }

private:
    struct Item {
        int x, y;
        std::function<void(QImage&, int, int)> draw;
    };
    void Place(int w, int h, std::function<void(QImage&, int, int)> draw)
    {
        if (x_ + w > SheetWidth - Margin && x_ > Margin)
            NewRow();
        items_.push_back({x_, y_, std::move(draw)});
        x_ += w + 4 * Gap;
        rowHeight_ = std::max(rowHeight_, h);
    }
    int x_ = Margin;
    int y_ = Margin;
    int rowHeight_ = 0;
    std::vector<Item> items_;
};

}  // namespace

QImage ContactSheet()
{
    Sheet sheet;
    for (int i = 0; i < CardPictures; ++i)
        sheet.Add(DrawCard(i));
    sheet.NewRow();
    for (int d = 0; d < 10; ++d)
        sheet.Add(DrawDigit(d));
    sheet.NewRow();
    for (int i = 0; i < OrdinalPictures; ++i)
        sheet.Add(DrawOrdinal(i));
    sheet.Add(DrawIcon());
    sheet.Add(DrawAboutPicture());
    for (int size : SmallIconSizes)
        sheet.Add(DrawSmallIcon(size));
    sheet.NewRow();

    sheet.Add(Stock(54));
    sheet.Add(Stock(7));
    sheet.Add(TablePile(1, 10));
    sheet.Add(TablePile(4, 9));
    sheet.NewRow();

    std::vector<QImage> hands;
    for (int kind = 1; kind <= 6; ++kind)
        for (int phase = 0; phase < 2; ++phase)
            hands.push_back(Halved(HandCard(kind, (kind - 1) % 3), phase));
    sheet.Add(HandCard(2, 1));
    sheet.AddSmall(hands);
    sheet.NewRow();
    std::vector<QImage> piles;
    for (int n : {3, 12, 27, 38, 46, 54})
        piles.push_back(Stock(n));
    for (int kind = 1; kind <= 6; ++kind)
        piles.push_back(TablePile(kind, kind * 9 - 1));
    sheet.AddSmall(piles);
    return sheet.Finish();
}

}  // namespace tipsu::art
