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
    QRect titleBar;          // the window's title bar, on the screen
};

// Where a box goes, and what it covers there: of what it must leave in view,
// of the window's title bar and of the players, in square pixels. Lying on
// the screen comes first, what it must leave in view next, then the title bar, then the players.
struct BoxPlace {
    QPoint at;  // the top left of the box's frame
    bool onScreen = true;  // false where the box is larger than the screen's room
    qint64 keepCovered = 0;
    qint64 titleCovered = 0;
    qint64 playersCovered = 0;
    bool Clear() const { return onScreen && keepCovered == 0 && titleCovered == 0 && playersCovered == 0; }
    // Whether this place hides less that matters than the other.
    bool Better(const BoxPlace& other) const
    {
        return onScreen != other.onScreen           ? onScreen
               : keepCovered != other.keepCovered   ? keepCovered < other.keepCovered
               : titleCovered != other.titleCovered ? titleCovered < other.titleCovered
                                                    : playersCovered < other.playersCovered;
    }
};

// The best place for a box of the given outer size.
BoxPlace PlaceBoxScored(const BoxSurroundings& around, QSize box);
// The top left of the box's frame, of the given outer size.
QPoint PlaceBox(const BoxSurroundings& around, QSize box);

// The top left of a window's frame: where it is (`frame`) if the whole frame
// lies on the screen's room for windows, else moved just enough to bring it
// there. A frame larger than the room keeps its top left corner, and so its
// title bar and the start of its contents, on the screen.
QPoint FitOnScreen(const QRect& screen, const QRect& frame);

}  // namespace tipsu
