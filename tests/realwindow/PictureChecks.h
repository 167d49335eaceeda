#pragma once
// Checks of screenshots by what a pixel artist looks for: every shading dot
// of a picture shown in its full colour with at most one soft side, a card's
// frame as thick on every side, and a box's text centred with its last line
// holding more than one word.

#include "ExpectedPictures.h"

#include <QImage>
#include <QString>

namespace tipsu::looks {

struct Dots {
    int dots = 0;       // single-pixel dots of the picture
    int solid = 0;      // of them, shown somewhere in their own full colour
    int twoSided = 0;   // of the solid ones, with a soft pixel on both sides
};

// The dots of `art` as seen in `seen`, the art shown at the given scale.
Dots DotsSeen(const QImage& art, const QImage& seen, double scaleX, double scaleY);

// The solid black lines of a card's frame at its left, right, top and bottom.
struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
    QString Text() const;
};
Frame FrameOf(const QImage& card);

// A box's text in its client area: the margins of the text to the box's
// left and right edges, its lines, and the words on the last line.
struct BoxText {
    int left = -1, right = -1, lines = 0, lastWords = 0;
};
BoxText TextOf(const QImage& client, double scale);

}  // namespace tipsu::looks
