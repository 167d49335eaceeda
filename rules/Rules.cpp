#include "Rules.h"

#include "Opponent.h"
#include "Texts.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tipsu {

namespace {

// Stops the timer while a handler runs and, on every way out of it (an
// exception from a message box included), sets it to the state given, unless
// the handler has chosen to leave it stopped. Without it one failed box would
// leave the timer off and the computer opponents would never move again.
// A restart that fails goes on to the handler's caller like any other
// failure, so that it is shown and not lost; only while an earlier failure
// is already on its way is a second one dropped, as two cannot travel; the
// earlier one is reported, and the window's recovery sets the timer as the
// table needs it (ShowTable). The two ways out are told apart by where they
// leave the handler, not by asking the runtime on every move whether an
// exception is unwinding.
class TickerPause {
public:
    TickerPause(WindowOps& window, bool after) : window_(window), after_(after) {}
    // Sets the timer back to the state it has now.
    static TickerPause SettingBack(WindowOps& window) { return TickerPause(window, window.TickerEnabled()); }
    TickerPause(const TickerPause&) = delete;
    TickerPause& operator=(const TickerPause&) = delete;

    template <typename Handler>
    void Run(Handler&& handler)
    {
        window_.SetTickerEnabled(false);
        try {
            handler();
        } catch (...) {
            if (!leaveStopped_) {
                try {
                    window_.SetTickerEnabled(after_);
                } catch (...) {
                    // The failure already on its way is the one reported.
                }
            }
            throw;
        }
        if (!leaveStopped_)
            window_.SetTickerEnabled(after_);
    }

    void LeaveStopped() { leaveStopped_ = true; }

private:
    WindowOps& window_;
    bool after_;
    bool leaveStopped_ = false;
};

}  // namespace

void Rules::Show(std::string_view text, MessageKind kind, std::int32_t seat)
{
    window_.ShowMessage(std::string(text), kind, seat);
}

void Rules::Refuse(std::string_view text, MessageKind kind)
{
    Show(text, kind, state_.turn);
}

void Rules::TellWindow(PlayEventKind kind, std::int32_t seat, std::int32_t card, std::int32_t pile,
                       std::int32_t ordinal)
{
    window_.Tell({kind, seat, card, pile, ordinal});
}

void Rules::StartFirstGame()
{
    state_.FillDeck();
    NewDeal();
}

void Rules::NewDeal()
{
    // Two draws a swap, the first naming one card and the second the other.
    std::int32_t draws[2 * ShuffleSwaps];
    random_.RandomMany(DeckSize, draws, 2 * ShuffleSwaps);
    for (std::int32_t i = 0; i < ShuffleSwaps; ++i)
        std::swap(state_.deck[draws[2 * i]], state_.deck[draws[2 * i + 1]]);
    for (std::int32_t& size : state_.pileSize)
        size = 0;
    for (std::int32_t i = 0; i < TablePileCount; ++i)
        state_.PutUnder(i, state_.deck[i]);
    // The stocks are dealt one card at a time, beginning with the human.
    for (std::int32_t i = TablePileCount; i < DeckSize; ++i)
        state_.PutUnder(TablePileCount + i % SeatCount, state_.deck[i]);
    state_.turn = HumanSeat;
    // The table is complete before it is drawn: should the drawing fail, the
    // human's turn can still begin with the draw.
    state_.drawnThisTurn = 0;
    state_.cardInHand = 0;
    state_.gameOn = 1;
    window_.ShowPiles();
    Tell(PlayEventKind::Dealt, HumanSeat);
    Paina();
}

void Rules::Paina()
{
    TableState& s = state_;
    if (s.drawnThisTurn == 0) {
        // The turn has just begun; this happens even if the draw is refused.
        s.wonThisTurn = 0;
        window_.MoveTurnMarker(s.turn);
        Tell(PlayEventKind::TurnBegins, s.turn);
    }
    if (s.drawnThisTurn >= MaxDrawsPerTurn)
        return Refuse(texts::ThreeDrawn, MessageKind::ThreeDrawn);
    if (s.cardInHand == 1)
        return Refuse(texts::PlaceFirst, MessageKind::PlaceFirst);
    if (s.wonThisTurn != 0)
        return Refuse(texts::PassAfterWin, MessageKind::PassAfterWin);
    const std::int32_t card = s.TakeTop(StockOf(s.turn));
    if (card == NoCard)
        return Refuse(texts::AlreadyBankrupt, MessageKind::AlreadyBankrupt);
    // The card is in hand before it is drawn there, so that a failed redraw
    // cannot lose it.
    s.handCard = card;
    const std::int32_t ordinal = s.drawnThisTurn;
    ++s.drawnThisTurn;
    s.cardInHand = 1;
    window_.ShowPile(StockOf(s.turn), 0);
    window_.ShowHandCard(s.turn, card, ordinal);
    Tell(PlayEventKind::Draw, s.turn, card, -1, ordinal);
}

void Rules::PlaceCard(std::int32_t slot)
{
    TableState& s = state_;
    if (s.cardInHand == 0)
        return Refuse(texts::DrawOrPass, MessageKind::DrawOrPass);
    if (s.pileSize[slot] != 0 && s.AnyTablePileEmpty())
        return Refuse(texts::FillEmptyFirst, MessageKind::FillEmptyFirst);
    window_.ClearHandCard(s.turn);
    s.PutOnTop(slot, s.handCard);
    s.cardInHand = 0;
    try {
        window_.ShowPile(slot, 1);
        Tell(PlayEventKind::Lay, s.turn, s.handCard, slot);
        SettlePlacement();
    } catch (...) {
        // A placement happens whole or not at all: a payout half paid, or a
        // three of a kind left unpaid, is a table the rules never reach. The
        // card goes back to the hand and the player may place it again.
        s.TakeTop(slot);
        s.cardInHand = 1;
        RedrawAfterFailure(slot);
        throw;
    }
}

void Rules::RedrawAfterFailure(std::int32_t slot) noexcept
{
    const TableState& s = state_;
    try {
        Tell(PlayEventKind::TakenBack, s.turn, s.handCard, slot);
    } catch (...) {
        // The redraw below matters more than the word.
    }
    try {
        window_.ShowPiles();
        window_.ShowHandCard(s.turn, s.handCard, s.drawnThisTurn - 1);
        // A winner found before the failure has disabled them already.
        if (s.gameOn == 1)
            window_.SetPlayButtonsEnabled(s.turn == HumanSeat);
    } catch (...) {
        // The first failure is the one to report.
    }
}

void Rules::HumanPlace(std::int32_t slot)
{
    if (state_.turn == HumanSeat && state_.gameOn == 1)
        PlaceCard(slot);
}

void Rules::SettlePlacement()
{
    TableState& s = state_;
    const bool threeOfAKind = !s.AnyTablePileEmpty() && s.Top(0) == s.Top(1) && s.Top(1) == s.Top(2);
    if (!threeOfAKind)
        return EndPlacement();
    SettlePayout();
}

void Rules::SettlePayout()
{
    TableState& s = state_;
    // Beside the cards, a payout changes only the game's end; the rest of a
    // placement PlaceCard undoes by itself, and the win counts only once the
    // placement has settled.
    const std::int32_t gameOn = s.gameOn;
    // Nothing is taken back before the cards begin to move.
    journal_.count = 0;
    try {
        const std::int32_t kind = s.handCard;
        Tell(PlayEventKind::Payout, s.turn, kind);
        // The message comes first: the cards move once it has been closed.
        Show(texts::Payout[kind], MessageKind::Payout, s.turn);
        if (kind <= Oranges)
            EveryoneGives(kind + 1, s.turn);
        else
            TakeTablePiles(kind - Oranges, s.turn);
        EndPlacement();
        ++s.wonThisTurn;
    } catch (...) {
        journal_.TakeBack(s);
        s.gameOn = gameOn;
        throw;
    }
}

// Inline in the payouts' loops, which move most of a payout's cards one by one.
[[gnu::always_inline]] inline void Rules::MoveTopUnder(std::int32_t from, std::int32_t to)
{
    state_.PutUnder(to, state_.TakeTop(from));
    journal_.from[journal_.count] = static_cast<PayoutJournal::Pile>(from);
    journal_.to[journal_.count] = static_cast<PayoutJournal::Pile>(to);
    ++journal_.count;
}

void Rules::PayoutJournal::TakeBack(TableState& state) const
{
    for (std::int32_t i = count - 1; i >= 0; --i) {
        // The bottom card of the receiving pile goes back on top of the giver.
        const auto receiver = static_cast<std::int32_t>(to[i]);
        std::int32_t* row = state.pileCards[receiver];
        const std::int32_t card = row[0];
        std::copy(row + 1, row + state.pileSize[receiver], row);
        --state.pileSize[receiver];
        state.PutOnTop(static_cast<std::int32_t>(from[i]), card);
    }
}

// Inline in both ways out of a placement, which every move but a draw or a
// pass takes. A winner whose message or buttons failed has not won yet;
// CheckWinner sees to that itself.
[[gnu::always_inline]] inline void Rules::EndPlacement()
{
    TableState& s = state_;
    if (s.StockSize(s.turn) == 0)
        ShowBankruptcy(s.turn);
    CheckWinner();
}

void Rules::ShowBankruptcy(std::int32_t seat)
{
    Tell(PlayEventKind::Bankrupt, seat);
    if (seat == HumanSeat)
        Show(texts::HumanBankrupt, MessageKind::Bankrupt, seat);
    else
        Show(texts::FillName(texts::SeatBankrupt, OpponentNames[static_cast<std::size_t>(seat)]), MessageKind::Bankrupt,
             seat);
}

void Rules::EveryoneGives(std::int32_t n, std::int32_t seat)
{
    TableState& s = state_;
    journal_.count = 0;
    for (std::int32_t giver = 0; giver < SeatCount; ++giver) {
        if (giver == seat)
            continue;
        for (std::int32_t i = 0; i < n; ++i) {
            // The notice comes just before the giver's last card goes.
            if (s.StockSize(giver) == 1)
                ShowBankruptcy(giver);
            if (s.StockSize(giver) > 0)
                MoveTopUnder(StockOf(giver), StockOf(seat));
        }
    }
    // The winning pictures turn to the bottom of their piles.
    for (std::int32_t pile = 0; pile < TablePileCount; ++pile)
        if (s.pileSize[pile] > 0)
            MoveTopUnder(pile, pile);
    window_.ShowPiles();
    CheckWinner();
}

PileOrder OrderTablePilesBySize(const TableState& state)
{
    PileOrder order{{0, 1, 2}};
    auto step = [&](int earlier, int later) {
        if (state.pileSize[order.pile[later]] > state.pileSize[order.pile[earlier]])
            std::swap(order.pile[earlier], order.pile[later]);
    };
    step(0, 2);
    step(0, 1);
    step(1, 2);
    return order;
}

MovesAtHand MovesFor(const TableState& s)
{
    MovesAtHand moves;
    if (s.gameOn != 1)
        return moves;
    const bool inHand = s.cardInHand == 1;
    moves.draw = !inHand && s.drawnThisTurn < MaxDrawsPerTurn && s.wonThisTurn == 0 && s.StockSize(s.turn) > 0;
    moves.pass = !inHand && (s.wonThisTurn != 0 || !s.AnyTablePileEmpty() || s.StockSize(s.turn) == 0);
    for (std::int32_t pile = 0; pile < TablePileCount; ++pile)
        moves.place[static_cast<std::size_t>(pile)] = inHand && (s.pileSize[pile] == 0 || !s.AnyTablePileEmpty());
    return moves;
}

void Rules::TakeTablePiles(std::int32_t n, std::int32_t seat)
{
    TableState& s = state_;
    journal_.count = 0;
    const PileOrder order = OrderTablePilesBySize(s);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t pile = order.pile[i];
        while (s.pileSize[pile] > 0)
            MoveTopUnder(pile, StockOf(seat));
    }
    for (std::int32_t i = n; i < TablePileCount; ++i) {
        const std::int32_t pile = order.pile[i];
        if (s.pileSize[pile] > 0)
            MoveTopUnder(pile, pile);
    }
    window_.ShowPiles();
}

void Rules::CheckWinner()
{
    TableState& s = state_;
    if (s.gameOn == 0)
        return;
    std::int32_t holders = 0;
    std::int32_t winner = -1;
    for (std::int32_t seat = 0; seat < SeatCount; ++seat) {
        if (s.StockSize(seat) > 0) {
            ++holders;
            winner = seat;
        }
    }
    if (holders != 1)
        return;
    Tell(PlayEventKind::Winner, winner);
    if (winner == HumanSeat)
        Show(texts::HumanWon, MessageKind::Winner, winner);
    else
        Show(texts::FillName(texts::SeatWon, OpponentNames[static_cast<std::size_t>(winner)]), MessageKind::Winner,
             winner);
    const std::int32_t gameOn = s.gameOn;
    s.gameOn = 0;
    try {
        // Also after the human's own win: with the buttons on, a pass would
        // come back to the human and draw a card that can never be placed.
        window_.SetPlayButtonsEnabled(false);
    } catch (...) {
        // A winner whose buttons failed has not won yet.
        s.gameOn = gameOn;
        throw;
    }
}

void Rules::btnPassClick()
{
    TableState& s = state_;
    if (s.cardInHand == 1)
        return Refuse(texts::PlaceFirst, MessageKind::PlaceFirst);
    const bool allowed = s.wonThisTurn != 0 || !s.AnyTablePileEmpty() || s.StockSize(s.turn) == 0;
    if (!allowed)
        return Refuse(texts::MustFillEmpty, MessageKind::MustFillEmpty);

    // Running afterwards, whoever has the turn then.
    TickerPause(window_, true).Run([&] {
        // The next seat with cards; with no stock holding a card (which a
        // game in progress never reaches) the turn stays where it is.
        std::int32_t next = s.turn;
        bool found = false;
        for (std::int32_t step = 1; step <= SeatCount && !found; ++step) {
            next = (s.turn + step) % SeatCount;
            found = s.StockSize(next) > 0;
        }
        if (!found)
            return;
        Tell(PlayEventKind::Pass, s.turn);
        s.turn = next;
        s.drawnThisTurn = 0;
        s.cardInHand = 0;
        window_.SetPlayButtonsEnabled(s.turn == HumanSeat);
        Paina();
    });
}

void Rules::DoThings()
{
    if (state_.turn == HumanSeat || state_.gameOn == 0)
        return;
    MakeComputerMove();
}

void Rules::MakeComputerMove()
{
    if (state_.cardInHand == 1) {
        const std::int32_t slot = ChoosePlacement(state_, random_);
        // A placement may show modal messages; no tick may move meanwhile.
        TickerPause(window_, true).Run([&] { PlaceCard(slot); });
        return;
    }
    if (ChooseDrawOrPass(state_) == TurnMove::Draw)
        Paina();
    else
        btnPassClick();
}

void Rules::btnStopClick()
{
    if (state_.gameOn == 0)
        return;
    TickerPause pause = TickerPause::SettingBack(window_);
    pause.Run([&] {
        if (!window_.AskYesNo(std::string(texts::ConfirmStop)))
            return;
        pause.LeaveStopped();
        state_.gameOn = 0;
        markerShown_ = false;
        Tell(PlayEventKind::Stopped, state_.turn);
        window_.SetPlayButtonsEnabled(false);
        window_.SetTurnMarkerVisible(false);
    });
}

void Rules::btnNewClick()
{
    TickerPause pause = TickerPause::SettingBack(window_);
    pause.Run([&] {
        if (state_.gameOn == 1)
            return Show(texts::NoNewGameDuringGame, MessageKind::NewGameRefused, -1);
        // The timer stays stopped until the human's first pass starts it.
        pause.LeaveStopped();
        window_.SetPlayButtonsEnabled(true);
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            window_.ClearHandCard(seat);
        // Shown again once the deal has moved it to the human, and also when
        // the deal fails on its way there.
        markerShown_ = true;
        NewDeal();
        window_.SetTurnMarkerVisible(true);
    });
}

void Rules::ShowTable()
{
    const TableState& s = state_;
    window_.ShowPiles();
    for (std::int32_t seat = 0; seat < SeatCount; ++seat) {
        if (seat == s.turn && s.cardInHand == 1)
            window_.ShowHandCard(seat, s.handCard, s.drawnThisTurn - 1);
        else
            window_.ClearHandCard(seat);
    }
    // Between games the marker stays where the last turn left it.
    if (s.gameOn == 1)
        window_.MoveTurnMarker(s.turn);
    window_.SetTurnMarkerVisible(markerShown_);
    window_.SetPlayButtonsEnabled(PlayButtonsOn());
    if (s.gameOn == 1 && s.turn != HumanSeat)
        window_.SetTickerEnabled(true);
}

void Rules::btnQuitClick()
{
    TickerPause pause = TickerPause::SettingBack(window_);
    pause.Run([&] {
        if (state_.gameOn == 1 && !window_.AskYesNo(std::string(texts::ConfirmStop)))
            return;
        pause.LeaveStopped();
        window_.CloseMainWindow();
    });
}

void Rules::btnHelpClick()
{
    TickerPause::SettingBack(window_).Run([&] { Show(texts::RulesText, MessageKind::Rules, -1); });
}

void Rules::AboutText()
{
    TickerPause::SettingBack(window_).Run([&] { Show(texts::AboutText, MessageKind::About, -1); });
}

}  // namespace tipsu
