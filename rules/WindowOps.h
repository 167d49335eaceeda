#pragma once
// What the rules ask of the window. The rules never draw and never touch a
// control; at fixed points of a move they call these operations, and each
// has done its work when it returns. Texts cross as UTF-8.

#include "MessageKind.h"
#include "PlayEvent.h"

#include <cstdint>
#include <string>

namespace tipsu {

class WindowOps {
public:
    virtual ~WindowOps() = default;

    // Redraws all seven piles, each with its count.
    virtual void ShowPiles() = 0;
    // Redraws one pile: style 1 face up (a table pile), style 0 as a stack of
    // backs (a stock). Must be on screen when it returns.
    virtual void ShowPile(std::int32_t pile, std::int32_t style) = 0;
    // Shows the card in the seat's small picture, marked "1.", "2." or "3."
    // for ordinal 0, 1 or 2. Must be on screen when it returns.
    virtual void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) = 0;
    // Blanks the seat's small picture; it shows at the next repaint.
    virtual void ClearHandCard(std::int32_t seat) = 0;
    // Moves the turn marker to the seat's stock.
    virtual void MoveTurnMarker(std::int32_t seat) = 0;
    // Shows or hides the turn marker.
    virtual void SetTurnMarkerVisible(bool visible) = 0;
    // A modal message with one "OK" button; returns when it is closed. The
    // kind says what it is; the seat is the one it speaks of (the winner of
    // a payout or a game, the seat gone bankrupt, the seat refused), or -1.
    virtual void ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat) = 0;
    // The modal yes/no box; true for Yes. Closing it counts as No.
    virtual bool AskYesNo(const std::string& question) = 0;
    // Enables or disables the draw and pass buttons together.
    virtual void SetPlayButtonsEnabled(bool enabled) = 0;
    // The 500 ms timer that moves the computer opponents. Enabling a stopped
    // timer starts a fresh period; setting the state it has changes nothing.
    virtual bool TickerEnabled() const = 0;
    virtual void SetTickerEnabled(bool enabled) = 0;
    // Closes the main window, which ends the program.
    virtual void CloseMainWindow() = 0;
    // What happened in play, as it happens (PlayEvent.h). Drawing and boxes
    // stay with the operations above; this only tells.
    virtual void Tell(const PlayEvent& event) = 0;
};

}  // namespace tipsu
