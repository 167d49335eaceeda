#pragma once
// A rules object wired to the recording window and the scripted random
// source, with helpers to lay out a table by hand.

#include "FakeWindow.h"
#include "Rules.h"
#include "ScriptedRandom.h"
#include "TableState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tipsu {

// A table in a failed comparison, as readable lines.
inline void PrintTo(const TableState& table, std::ostream* out)
{
    *out << '\n' << DescribeTable(table);
}

}  // namespace tipsu

namespace tipsu::test {

using Cards = std::vector<std::int32_t>;
using Log = std::vector<std::string>;

// Lays a pile of a table out, bottom card first, whatever it held.
inline void LayPile(TableState& s, std::int32_t pile, const Cards& bottomFirst)
{
    s.pileSize[pile] = static_cast<std::int32_t>(bottomFirst.size());
    for (std::size_t i = 0; i < bottomFirst.size(); ++i)
        s.pileCards[pile][i] = bottomFirst[i];
}

class RulesTest : public ::testing::Test {
protected:
    FakeWindow window;
    ScriptedRandom random;
    Rules rules{window, random};
    TableState& s = rules.State();

    // Lays a pile out, bottom card first.
    void SetPile(std::int32_t pile, const Cards& bottomFirst) { LayPile(s, pile, bottomFirst); }
    void SetStock(std::int32_t seat, const Cards& bottomFirst) { SetPile(StockOf(seat), bottomFirst); }
    // A stock of `count` cards of one kind.
    void FillStock(std::int32_t seat, std::int32_t count, std::int32_t kind = Cherries)
    {
        SetStock(seat, Cards(static_cast<std::size_t>(count), kind));
    }

    Cards Pile(std::int32_t pile) const { return Cards(s.pileCards[pile], s.pileCards[pile] + s.pileSize[pile]); }
    Cards Stock(std::int32_t seat) const { return Pile(StockOf(seat)); }

    // A game in progress in the middle of a turn: `seat` to move with `card`
    // in hand as its `drawn`-th card of the turn, no payout yet.
    void MidTurn(std::int32_t seat, std::int32_t card, std::int32_t drawn = 1)
    {
        s.gameOn = 1;
        s.turn = seat;
        s.handCard = card;
        s.cardInHand = 1;
        s.drawnThisTurn = drawn;
        s.wonThisTurn = 0;
    }
    // The same, after the card has been placed.
    void Placed(std::int32_t seat, std::int32_t drawn = 1)
    {
        MidTurn(seat, Cherries, drawn);
        s.cardInHand = 0;
    }
};

}  // namespace tipsu::test
