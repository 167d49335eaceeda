#include "Rules.h"

#include "Opponent.h"
#include "Texts.h"

#include <string>
#include <utility>

namespace tipsu {

void Rules::Show(std::string_view text)
{
    window_.ShowMessage(std::string(text));
}

void Rules::StartFirstGame()
{
    state_.FillDeck();
    NewDeal();
}

void Rules::NewDeal()
{
    for (std::int32_t i = 0; i < ShuffleSwaps; ++i) {
        const std::int32_t a = random_.Random(DeckSize);
        const std::int32_t b = random_.Random(DeckSize);
        std::swap(state_.deck[a], state_.deck[b]);
    }
    for (std::int32_t& size : state_.pileSize)
        size = 0;
    for (std::int32_t i = 0; i < TablePileCount; ++i)
        state_.PutUnder(i, state_.deck[i]);
    // The stocks are dealt one card at a time, beginning with the human.
    for (std::int32_t i = TablePileCount; i < DeckSize; ++i)
        state_.PutUnder(TablePileCount + i % SeatCount, state_.deck[i]);
    state_.turn = HumanSeat;
    window_.ShowPiles();
    state_.drawnThisTurn = 0;
    state_.cardInHand = 0;
    state_.gameOn = 1;
    Paina();
}

void Rules::Paina()
{
    TableState& s = state_;
    if (s.drawnThisTurn == 0) {
        // The turn has just begun; this happens even if the draw is refused.
        s.wonThisTurn = 0;
        window_.MoveTurnMarker(s.turn);
    }
    if (s.drawnThisTurn >= MaxDrawsPerTurn)
        return Show(texts::ThreeDrawn);
    if (s.cardInHand == 1)
        return Show(texts::PlaceFirst);
    if (s.wonThisTurn != 0)
        return Show(texts::PassAfterWin);
    const std::int32_t card = s.TakeTop(StockOf(s.turn));
    if (card == NoCard)
        return Show(texts::AlreadyBankrupt);
    s.handCard = card;
    window_.ShowPile(StockOf(s.turn), 0);
    window_.ShowHandCard(s.turn, card, s.drawnThisTurn);
    ++s.drawnThisTurn;
    s.cardInHand = 1;
}

void Rules::PlaceCard(std::int32_t slot)
{
    TableState& s = state_;
    if (s.cardInHand == 0)
        return Show(texts::DrawOrPass);
    if (s.pileSize[slot] != 0 && s.AnyTablePileEmpty())
        return Show(texts::FillEmptyFirst);
    window_.ClearHandCard(s.turn);
    s.PutOnTop(slot, s.handCard);
    window_.ShowPile(slot, 1);
    s.cardInHand = 0;
    SettlePlacement();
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
    if (threeOfAKind) {
        const std::int32_t kind = s.handCard;
        // The message comes first: the cards move once it has been closed.
        Show(texts::Payout[kind]);
        if (kind <= Oranges)
            EveryoneGives(kind + 1, s.turn);
        else
            TakeTablePiles(kind - Oranges, s.turn);
        ++s.wonThisTurn;
    }
    if (s.StockSize(s.turn) == 0)
        ShowBankruptcy(s.turn);
    CheckWinner();
}

void Rules::ShowBankruptcy(std::int32_t seat)
{
    if (seat == HumanSeat)
        Show(texts::HumanBankrupt);
    else
        Show(texts::FillName(texts::SeatBankrupt, OpponentNames[static_cast<std::size_t>(seat)]));
}

void Rules::EveryoneGives(std::int32_t n, std::int32_t seat)
{
    TableState& s = state_;
    for (std::int32_t giver = 0; giver < SeatCount; ++giver) {
        if (giver == seat)
            continue;
        for (std::int32_t i = 0; i < n; ++i) {
            // The notice comes just before the giver's last card goes.
            if (s.StockSize(giver) == 1)
                ShowBankruptcy(giver);
            const std::int32_t card = s.TakeTop(StockOf(giver));
            if (card != NoCard)
                s.PutUnder(StockOf(seat), card);
        }
    }
    // The winning pictures turn to the bottom of their piles.
    for (std::int32_t pile = 0; pile < TablePileCount; ++pile)
        if (s.pileSize[pile] > 0)
            s.PutUnder(pile, s.TakeTop(pile));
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

void Rules::TakeTablePiles(std::int32_t n, std::int32_t seat)
{
    TableState& s = state_;
    const PileOrder order = OrderTablePilesBySize(s);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t pile = order.pile[i];
        while (s.pileSize[pile] > 0)
            s.PutUnder(StockOf(seat), s.TakeTop(pile));
    }
    for (std::int32_t i = n; i < TablePileCount; ++i) {
        const std::int32_t pile = order.pile[i];
        if (s.pileSize[pile] > 0)
            s.PutUnder(pile, s.TakeTop(pile));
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
    if (winner == HumanSeat)
        Show(texts::HumanWon);
    else
        Show(texts::FillName(texts::SeatWon, OpponentNames[static_cast<std::size_t>(winner)]));
    s.gameOn = 0;
    // Also after the human's own win: with the buttons on, a pass would
    // come back to the human and draw a card that can never be placed.
    window_.SetPlayButtonsEnabled(false);
}

void Rules::btnPassClick()
{
    TableState& s = state_;
    if (s.cardInHand == 1)
        return Show(texts::PlaceFirst);
    const bool allowed = s.wonThisTurn != 0 || !s.AnyTablePileEmpty() || s.StockSize(s.turn) == 0;
    if (!allowed)
        return Show(texts::MustFillEmpty);

    window_.SetTickerEnabled(false);
    // The next seat with cards; with no stock holding a card (which a game in
    // progress never reaches) the turn stays where it is.
    std::int32_t next = s.turn;
    bool found = false;
    for (std::int32_t step = 1; step <= SeatCount && !found; ++step) {
        next = (s.turn + step) % SeatCount;
        found = s.StockSize(next) > 0;
    }
    if (!found) {
        window_.SetTickerEnabled(true);
        return;
    }
    s.turn = next;
    window_.SetPlayButtonsEnabled(s.turn == HumanSeat);
    s.drawnThisTurn = 0;
    s.cardInHand = 0;
    Paina();
    window_.SetTickerEnabled(true);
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
        window_.SetTickerEnabled(false);
        PlaceCard(slot);
        window_.SetTickerEnabled(true);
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
    const bool ticking = window_.TickerEnabled();
    window_.SetTickerEnabled(false);
    if (!window_.AskYesNo(std::string(texts::ConfirmStop))) {
        window_.SetTickerEnabled(ticking);
        return;
    }
    state_.gameOn = 0;
    window_.SetPlayButtonsEnabled(false);
    window_.SetTurnMarkerVisible(false);
}

void Rules::btnNewClick()
{
    const bool ticking = window_.TickerEnabled();
    window_.SetTickerEnabled(false);
    if (state_.gameOn == 1) {
        Show(texts::NoNewGameDuringGame);
        window_.SetTickerEnabled(ticking);
        return;
    }
    window_.SetPlayButtonsEnabled(true);
    for (std::int32_t seat = 0; seat < SeatCount; ++seat)
        window_.ClearHandCard(seat);
    NewDeal();
    window_.SetTurnMarkerVisible(true);
    // The timer stays stopped until the human's first pass starts it.
}

void Rules::btnQuitClick()
{
    const bool ticking = window_.TickerEnabled();
    window_.SetTickerEnabled(false);
    if (state_.gameOn == 1 && !window_.AskYesNo(std::string(texts::ConfirmStop))) {
        window_.SetTickerEnabled(ticking);
        return;
    }
    window_.CloseMainWindow();
}

void Rules::btnHelpClick()
{
    const bool ticking = window_.TickerEnabled();
    window_.SetTickerEnabled(false);
    Show(texts::RulesText);
    window_.SetTickerEnabled(ticking);
}

void Rules::AboutText()
{
    const bool ticking = window_.TickerEnabled();
    window_.SetTickerEnabled(false);
    Show(texts::AboutText);
    window_.SetTickerEnabled(ticking);
}

}  // namespace tipsu
