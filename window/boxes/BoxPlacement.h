#pragma once
// Where a box opens. A box must leave in view what it speaks of (the table
// piles, and for a refusal the human's card, stock and buttons); where the
// screen has room it opens beside or below its window, as close to those
// parts as it can get, and where it has none it opens over the part of the
// window that holds the least of the table. Pure geometry, in the screen's
// logical pixels, so that every case can be tried without a screen.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tipsu {

struct BoxSurroundings {
    QRect screen;            // the screen's room for windows
    QRect window;            // the window's frame on the screen (empty: no window)
    QList<QRect> keepClear;  // what the box must leave in view, on the screen
    QList<QRect> table;      // everything on the window worth seeing, on the screen
};

// The top left of the box's frame, of the given outer size.
QPoint PlaceBox(const BoxSurroundings& around, QSize box);

}  // namespace tipsu
