#pragma once
// Laying out a table by hand, for tests that need one exact situation.

#include "RandomSource.h"
#include "TableState.h"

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

}  // namespace tipsu::test
