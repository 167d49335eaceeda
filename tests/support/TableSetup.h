#pragma once
// Laying out a table by hand, for tests that need one exact situation.

#include "RandomSource.h"
#include "TableState.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace tipsu::test {

// The window tests deal from this seed: each test starts from the same deal
// at any clock time, and lays out by hand whatever more it needs.
inline constexpr std::uint32_t DealSeed = 1;

inline ClockRandom FixedDeal() { return ClockRandom(DealSeed); }

// Empties every pile and the hand, so that a test can lay out exactly the
// table it needs.
inline void ClearTable(TableState& s)
{
    for (std::int32_t& size : s.pileSize)
        size = 0;
    s.cardInHand = 0;
    s.drawnThisTurn = 0;
    s.wonThisTurn = 0;
}

inline void Fill(TableState& s, int pile, std::initializer_list<int> bottomFirst)
{
    for (int card : bottomFirst)
        s.PutOnTop(pile, card);
}

inline void FillWith(TableState& s, int pile, int count, int card)
{
    for (int i = 0; i < count; ++i)
        s.PutOnTop(pile, card);
}

// A turn in the middle of a game: the tops of the three table piles (NoCard
// for an empty one), every stock full of bells as dealt less the human's
// first card, and the seat to move after its first draw, with the card in
// hand or none.
inline void LayTurn(TableState& s, int seat, std::array<int, 3> tops, int cardInHand)
{
    ClearTable(s);
    for (int pile = 0; pile < TablePileCount; ++pile)
        if (tops[static_cast<size_t>(pile)] != NoCard)
            s.PutOnTop(pile, tops[static_cast<size_t>(pile)]);
    FillWith(s, StockOf(0), 13, Bells);
    FillWith(s, StockOf(1), 13, Bells);
    FillWith(s, StockOf(2), 12, Bells);
    FillWith(s, StockOf(HumanSeat), 11, Bells);
    s.turn = seat;
    s.gameOn = 1;
    s.drawnThisTurn = 1;
    s.handCard = cardInHand;
    s.cardInHand = cardInHand != NoCard ? 1 : 0;
}

}  // namespace tipsu::test
