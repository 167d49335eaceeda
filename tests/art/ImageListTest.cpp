// Masked drawing: opaque pixels replace the target's, transparent ones leave
// it, nothing is blended, and whatever falls outside the target is clipped.

#include "ImageList.h"

#include <QRect>
#include <gtest/gtest.h>

namespace tipsu::test {
namespace {

constexpr QRgb Silver = 0xffc0c0c0;

const ImageList& Cards()
{
    static const ImageList list(QStringLiteral("cards"), 7, QSize(80, 100));
    return list;
}

const ImageList& Ordinals()
{
    static const ImageList list(QStringLiteral("ordinals"), 3, QSize(40, 32));
    return list;
}

QImage SilverPicture(int w, int h, QImage::Format format)
{
    QImage picture(w, h, format);
    picture.fill(Silver);
    return picture;
}

// The card in hand: a face, then the ordinal over it at (20, 64).
TEST(ImageListDraw, OrdinalOverACardLeavesTheCardAllAround)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        for (int ordinal = 0; ordinal < 3; ++ordinal) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", ordinal " << ordinal);
            QImage hand = SilverPicture(80, 100, format);
            Cards().Draw(hand, 0, 0, 3);
            Ordinals().Draw(hand, 20, 64, ordinal);
            const QImage& card = Cards().Picture(3);
            const QImage& sticker = Ordinals().Picture(ordinal);
            int covered = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 80; ++x) {
                    const bool onSticker = QRect(20, 64, 40, 32).contains(x, y) && qAlpha(sticker.pixel(x - 20, y - 64)) == 255;
                    const QRgb want = onSticker ? sticker.pixel(x - 20, y - 64) : card.pixel(x, y);
                    ASSERT_EQ(hand.pixel(x, y), want) << x << "," << y;
                    covered += onSticker;
                }
            EXPECT_GT(covered, 200);
            EXPECT_LT(covered, 40 * 32);
        }
    }
}

// A card drawn partly or wholly off the target: the part inside lands at the
// right offset, the rest of the target keeps its silver.
TEST(ImageListDraw, ClipsToTheTarget)
{
    struct Case {
        int x, y;
    };
    for (const Case c : {Case{0, 0}, Case{-30, -45}, Case{50, 70}, Case{-79, 99}, Case{80, 0}, Case{0, -100},
                         Case{-500, 300}}) {
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
            SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " format " << format);
            QImage stock = SilverPicture(102, 122, format);
            Cards().Draw(stock, c.x, c.y, 0);
            const QImage& back = Cards().Picture(0);
            for (int y = 0; y < 122; ++y)
                for (int x = 0; x < 102; ++x) {
                    const bool onCard = QRect(c.x, c.y, 80, 100).contains(x, y);
                    ASSERT_EQ(stock.pixel(x, y), onCard ? back.pixel(x - c.x, y - c.y) : Silver) << x << "," << y;
                }
        }
    }
}

// Drawing the ordinal's transparent rim off the edge of the target does not
// reach round into the next row.
TEST(ImageListDraw, ClippedStickerStaysInItsRows)
{
    QImage target = SilverPicture(30, 20, QImage::Format_RGB32);
    Ordinals().Draw(target, 10, -12, 1);
    const QImage& sticker = Ordinals().Picture(1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const QRgb s = sticker.pixel(x - 10 >= 0 ? x - 10 : 0, y + 12);
            const bool onSticker = x >= 10 && qAlpha(s) == 255;
            ASSERT_EQ(target.pixel(x, y), onSticker ? s : Silver) << x << "," << y;
        }
}

}  // namespace
}  // namespace tipsu::test
