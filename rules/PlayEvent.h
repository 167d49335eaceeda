#pragma once
// What happened in play, told by the rules to the window as it happens, so
// that a window can put a game into words without reading it back from its
// own drawing or from the texts of its boxes.
//
// Each event is told once the rules have made the change it names, before any
// box that follows from it, and the seat is always the seat it happened to
// (for a payout the winner, for a pass the seat that passed). A placement
// that fails half way is taken back whole; TakenBack then names the card that
// went back to the hand, and a window forgets whatever it was about to say of
// that placement.

#include <cstdint>

namespace tipsu {

enum class PlayEventKind : std::int32_t {
    Dealt,       // a new deal lies on the table; the human's turn follows
    TurnBegins,  // the seat's turn has begun; its first draw follows
    Draw,        // the seat drew `card` as its draw number `ordinal` 0..2
    Lay,         // the seat laid `card` on table pile `pile`
    TakenBack,   // the seat's card laid on `pile` is back in its hand
    Pass,        // the seat passed; the next seat's turn follows
    Payout,      // the seat won the payout of kind `card`
    Bankrupt,    // the seat's stock ran out
    Winner,      // the seat is the last with cards; the game is over
    Stopped,     // the player stopped the game
};

struct PlayEvent {
    PlayEventKind kind = PlayEventKind::Dealt;
    std::int32_t seat = -1;
    std::int32_t card = 0;
    std::int32_t pile = -1;
    std::int32_t ordinal = -1;

    bool operator==(const PlayEvent&) const = default;
};

}  // namespace tipsu
