#pragma once
// What must hold between two events of the window, beyond the table itself:
// the state of the controls that let the game go on, and whether the player
// to move can go on at all. A table can be sound card by card and still be a
// game that nobody can continue.

#include "TableState.h"

#include <string>
#include <string_view>

namespace tipsu::robust {

// The controls whose state the rules set.
struct PlayControls {
    bool playButtons = false;  // btnUusi and btnPass, enabled together
    bool ticker = false;       // Ticker enabled
    bool turnMarker = false;   // lblVuoro visible
};

// An empty string when the game can go on as it should, otherwise what is
// wrong. Only meaningful between events, with no box open.
std::string BrokenPlay(const TableState& state, const PlayControls& controls);

// Whether a text is one of the refusals of a move.
bool IsRefusal(std::string_view text);
// Whether a text may be shown while a computer opponent moves: a payout, a
// bankruptcy or a winner.
bool IsComputerMoveMessage(std::string_view text);

}  // namespace tipsu::robust
