#pragma once
// What a box is, told with its text, so that a window can place it, describe
// it and name the keys for it without reading its text.

#include <cstdint>

namespace tipsu {

enum class MessageKind : std::int32_t {
    // The refusals of a move; only ever shown to the human.
    ThreeDrawn,       // three cards drawn this turn: pass
    PlaceFirst,       // a card in hand: place it before anything else
    PassAfterWin,     // a payout won this turn: pass
    AlreadyBankrupt,  // no card left to draw: pass
    DrawOrPass,       // a pile chosen with no card in hand
    FillEmptyFirst,   // a full pile chosen while a pile is empty
    MustFillEmpty,    // a pass while a pile is empty and a card can be drawn
    // The refusal of a command.
    NewGameRefused,  // a new game asked for while one is on
    // What play brings; the seat is the one it happened to.
    Payout,    // the seat won a payout
    Bankrupt,  // the seat's stock ran out
    Winner,    // the seat is the last with cards
    // Asked for by the player.
    Rules,
    About,
    // The window's own box for a failure; the rules never show one.
    Error,
};

// A refusal of a move: the player's move was not made and the table is as it was.
constexpr bool IsMoveRefusal(MessageKind kind)
{
    return kind >= MessageKind::ThreeDrawn && kind <= MessageKind::MustFillEmpty;
}

// A box that play itself brings, a computer's move included.
constexpr bool IsPlayOutcome(MessageKind kind)
{
    return kind == MessageKind::Payout || kind == MessageKind::Bankrupt || kind == MessageKind::Winner;
}

}  // namespace tipsu
