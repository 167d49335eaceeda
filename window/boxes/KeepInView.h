#pragma once
// What a box must leave in view, by what the box is: the table piles always;
// for a refusal, what it speaks of on the human's side (the card in hand,
// the stock and the two play buttons); for a payout, a bankruptcy or a
// winner, the corner of the seat it is about.

#include "MessageKind.h"

#include <QList>
#include <QRect>

#include <array>
#include <cstdint>

namespace tipsu {

// The parts of the table a box may speak of, in the window's coordinates.
struct TableParts {
    QRect piles;  // the three table piles
    // Each seat's corner: its stock, its card in hand, its name where it has
    // one, and the turn marker where it stands on that stock.
    std::array<QList<QRect>, 4> seats;
    QList<QRect> playButtons;  // "Uusi kortti" and "Passaa"
};

// For a box of the kind about the seat (-1 for none).
QList<QRect> KeepInView(const TableParts& table, MessageKind kind, std::int32_t seat);

}  // namespace tipsu
