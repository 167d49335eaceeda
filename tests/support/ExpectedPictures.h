#pragma once
// The pictures the table should show, composed from the image lists'
// pictures at the places the table's layout lists pile by pile, as an oracle
// independent of the window's drawing code.

#include "ImageList.h"

#include <QImage>

namespace tipsu::expected {

struct Lists {
    ImageList cards{QStringLiteral("cards"), 7, QSize(80, 100)};
    ImageList digits{QStringLiteral("digits"), 10, QSize(20, 25)};
    ImageList ordinals{QStringLiteral("ordinals"), 3, QSize(40, 32)};
};

QImage Blank(int width, int height);
// A table pile of n cards with the given top card (n 0 shows blank silver).
QImage TablePile(const Lists& lists, int topCard, int n);
// A stock of n cards as a stack of backs with its count.
QImage Stock(const Lists& lists, int n);
// A card in hand at full picture size, with its ordinal sticker.
QImage HandCard(const Lists& lists, int card, int ordinal);

// The first pixel where two pictures differ, as text; empty when they match.
QString FirstDifference(const QImage& seen, const QImage& expected);
// Whether every pixel of the half-size view is one of the four art pixels of
// its 2 x 2 block: nothing blended, nothing smoothed.
bool IsHalfSizeOf(const QImage& seen, const QImage& expected);

}  // namespace tipsu::expected
