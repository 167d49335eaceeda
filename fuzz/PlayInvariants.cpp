#include "PlayInvariants.h"

#include "Texts.h"

#include <algorithm>

namespace tipsu::robust {

std::string BrokenPlay(const TableState& s, const PlayControls& controls)
{
    if (s.gameOn == 0) {
        // Otherwise a pass after the game would deal the human a card that
        // can never be placed.
        if (controls.playButtons)
            return "the draw and pass buttons are enabled with no game in progress";
        return {};
    }
    const bool humanToMove = s.turn == HumanSeat;
    if (controls.playButtons != humanToMove)
        return humanToMove ? "the draw and pass buttons are disabled in the human's turn"
                           : "the draw and pass buttons are enabled in a computer's turn";
    // The timer is the only thing that moves a computer: stopped now, the
    // game would wait for ever.
    if (!humanToMove && !controls.ticker)
        return "the timer is stopped in a computer's turn";
    if (!controls.turnMarker)
        return "the turn marker is hidden during a game";

    std::int32_t holders = 0;
    for (std::int32_t seat = 0; seat < SeatCount; ++seat)
        holders += s.StockSize(seat) > 0 ? 1 : 0;
    // The mover may have just drawn its own last card; the game ends when it
    // is placed.
    const bool lastCardInHand = s.cardInHand == 1 && s.StockSize(s.turn) == 0;
    if (holders + (lastCardInHand ? 1 : 0) < 2)
        return "a game is in progress with " + std::to_string(holders) + " players holding cards";

    const bool canPlace = s.cardInHand == 1;
    const bool canDraw = s.cardInHand == 0 && s.drawnThisTurn < MaxDrawsPerTurn && s.wonThisTurn == 0 &&
                         s.StockSize(s.turn) > 0;
    const bool canPass = s.cardInHand == 0 &&
                         (s.wonThisTurn != 0 || !s.AnyTablePileEmpty() || s.StockSize(s.turn) == 0);
    if (!canPlace && !canDraw && !canPass)
        return "the seat to move can neither place, draw nor pass";
    return {};
}

bool IsRefusal(std::string_view text)
{
    return std::any_of(std::begin(texts::Refusals), std::end(texts::Refusals),
                       [&](const texts::Refusal& refusal) { return refusal.text == text; });
}

bool IsComputerMoveMessage(std::string_view text)
{
    for (std::int32_t kind = Cherries; kind <= Bar; ++kind)
        if (text == texts::Payout[kind])
            return true;
    if (text == texts::HumanBankrupt || text == texts::HumanWon)
        return true;
    for (std::string_view name : OpponentNames)
        if (text == texts::FillName(texts::SeatBankrupt, name) || text == texts::FillName(texts::SeatWon, name))
            return true;
    return false;
}

}  // namespace tipsu::robust
