#pragma once
// The rules of Tipsun Tärpit, and the one object that enforces them.
//
// 54 cards of six kinds are dealt into three face-up table piles and four
// face-down stocks; the human (seat 3) always begins. A turn starts with an
// automatic draw of its first card; a player draws at most three cards a
// turn and must lay each drawn card on a table pile before drawing again or
// passing. Empty table piles must be filled first. A card that makes the
// three tops one kind wins a payout: cherries, lemons and oranges take 2, 3
// or 4 cards from every other player, plums, bells and BAR the largest one,
// two or three table piles; after a payout the turn may only be passed. A
// pass is allowed once no table pile is empty, after a payout, or when the
// own stock is empty. A player whose stock runs out is bankrupt and is
// skipped; the last player with cards wins.
//
// Every move the rules refuse shows one message and changes nothing (the
// first draw of a turn has already cleared the turn's wins and moved the
// marker). The computer opponents play with the very same operations, one
// move a tick of the window's timer, and are never refused.
//
// Beside it in rules/, all standard C++ with no window toolkit: TableState.h,
// the table; Opponent.h, the computer opponents' policy; Texts.h, every text
// the rules show; RandomSource.h, the one source of chance; WindowOps.h, all
// that the rules ask of a window, and PlayEvent.h, what they tell it of
// play. rules/headless/ holds windows with no screen for tools and tests.

#include "RandomSource.h"
#include "TableState.h"
#include "WindowOps.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tipsu {

class Rules {
public:
    // A window says when it is made whether it listens to play, so the rules
    // ask once.
    Rules(WindowOps& window, RandomSource& random)
        : window_(window), random_(random), listens_(window.ListensToPlay())
    {
    }

    TableState& State() { return state_; }
    const TableState& State() const { return state_; }

    // Window creation: the deck in kind order, then the first deal.
    void StartFirstGame();

    // Shuffles the deck from its last order, deals it, gives the turn to the
    // human and draws the human's first card.
    void NewDeal();

    // The draw for the seat to move (the "Uusi kortti" button).
    void Paina();
    // Lays the card in hand on table pile slot 0..2 and settles a payout.
    void PlaceCard(std::int32_t slot);
    // The human's clicks on the table piles: only in the human's turn of a
    // game in progress, otherwise silently ignored.
    void Kuva1() { HumanPlace(0); }
    void Kuva2() { HumanPlace(1); }
    void Kuva3() { HumanPlace(2); }
    // The pass of the seat to move (the "Passaa" button).
    void btnPassClick();

    // Payouts and the end of the game.
    void EveryoneGives(std::int32_t n, std::int32_t seat);
    void TakeTablePiles(std::int32_t n, std::int32_t seat);
    void CheckWinner();

    // One tick of the timer: one move of the computer opponent to move.
    void DoThings();
    // The computer opponents' policy for whichever seat is to move, the
    // human's included; DoThings guards it. The self-play tools use it.
    void MakeComputerMove();

    // Draws the whole table as the rules hold it: every pile, the hand cards,
    // the turn marker and the play buttons, and starts the timer where a
    // computer opponent is to move. After a failure this puts the window
    // back in step with the table.
    void ShowTable();
    // Whether the rules show the turn marker (hidden from a stopped game to
    // the next new one), and whether they enable the play buttons.
    bool TurnMarkerShown() const { return markerShown_; }
    bool PlayButtonsOn() const { return state_.gameOn == 1 && state_.turn == HumanSeat; }

    // The commands outside play.
    void btnStopClick();
    void btnNewClick();
    void btnQuitClick();
    void btnHelpClick();
    void AboutText();

private:
    void HumanPlace(std::int32_t slot);
    void SettlePlacement();
    // A placement that made three of a kind; out of line, so that the other
    // placements carry none of its guard.
    [[gnu::noinline]] void SettlePayout();
    // The own bankruptcy and the winner, after any payout.
    void EndPlacement();
    // Tells that the card laid on slot is back in hand and puts the table
    // back on the screen, after a placement was undone.
    void RedrawAfterFailure(std::int32_t slot) noexcept;
    // Tells the window what happened, if it listens; for one that does not,
    // a move pays one test of a flag. The event itself is made out of line,
    // so that the moves' own code carries none of it.
    void Tell(PlayEventKind kind, std::int32_t seat, std::int32_t card = 0, std::int32_t pile = -1,
              std::int32_t ordinal = -1)
    {
        if (listens_)
            TellWindow(kind, seat, card, pile, ordinal);
    }
    [[gnu::noinline]] void TellWindow(PlayEventKind kind, std::int32_t seat, std::int32_t card, std::int32_t pile,
                                      std::int32_t ordinal);
    void ShowBankruptcy(std::int32_t seat);
    void Show(std::string_view text, MessageKind kind, std::int32_t seat);
    // A move refused to the seat to move.
    void Refuse(std::string_view text, MessageKind kind);

    // Every card a payout moves goes from the top of one pile to the bottom
    // of another (or of the same pile, a winning picture turning under). The
    // journal keeps those moves alone, so that a failed payout can be taken
    // back card by card and a payout that goes through has copied nothing.
    struct PayoutJournal {
        // Each move takes a card off a pile, and the piles hold the deck's
        // cards; beside them each table pile's top may turn under once. One
        // payout's cards are moved by one call of EveryoneGives or
        // TakeTablePiles, and each begins the journal afresh.
        static constexpr std::int32_t Capacity = DeckSize + TablePileCount;
        // A pile's number in a byte that is no character type: a store of
        // a character may alias anything, and every move would then read
        // the table's sizes back from memory.
        enum class Pile : std::int8_t {};
        // Left unset: only the moves made are ever read.
        Pile from[Capacity];
        Pile to[Capacity];
        std::int32_t count = 0;

        void TakeBack(TableState& state) const;
    };
    // Moves the top card of pile from to the bottom of pile to, writing it in
    // the journal.
    void MoveTopUnder(std::int32_t from, std::int32_t to);

    WindowOps& window_;
    RandomSource& random_;
    const bool listens_;
    TableState state_;
    // The cards moved by the payout in progress, or by the last one.
    PayoutJournal journal_;
    bool markerShown_ = true;
};

// The three table piles ordered largest first, ties kept by three fixed
// compare-and-swap steps.
struct PileOrder {
    std::int32_t pile[TablePileCount];
};
PileOrder OrderTablePilesBySize(const TableState& state);

// What the seat to move may do on the table as it stands, as the rules take
// each move: draw a card, pass, or place the card in hand on each table pile.
struct MovesAtHand {
    bool draw = false;
    bool pass = false;
    std::array<bool, TablePileCount> place{};
};
MovesAtHand MovesFor(const TableState& state);

}  // namespace tipsu
