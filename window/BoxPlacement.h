#pragma once
// Where a box opens. A box must leave in view what it speaks of (the table
// piles, and for a refusal the human's card, stock and buttons); where the
// screen has room it opens beside or below its window, as close to those
// parts as it can get, and where it has none it opens over the window where
// it covers no player (a name, a stock, a card in hand) if any place can,
// and then the least of the rest of the table. Pure geometry, in the
// screen's logical pixels, so that every case can be tried without a screen.
// The game window's own place on the screen is worked out here too.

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
    QList<QRect> players;    // of the table, the players' names, stocks and cards in hand
};

// The top left of the box's frame, of the given outer size.
QPoint PlaceBox(const BoxSurroundings& around, QSize box);

// The top left of a window's frame: where it is (`frame`) if the whole frame
// lies on the screen's room for windows, else moved just enough to bring it
// there. A frame larger than the room keeps its top left corner, and so its
// title bar and the start of its contents, on the screen.
QPoint FitOnScreen(const QRect& screen, const QRect& frame);

}  // namespace tipsu
