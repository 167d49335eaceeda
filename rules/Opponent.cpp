#include "Opponent.h"

namespace tipsu {

namespace {

// With exactly two equal tops, the pile that does not belong to the pair;
// -1 when the tops are all equal or all different.
std::int32_t OddPile(std::int32_t t0, std::int32_t t1, std::int32_t t2)
{
    if (t0 == t1 && t1 == t2)
        return -1;
    if (t1 == t2)
        return 0;
    if (t0 == t2)
        return 1;
    if (t0 == t1)
        return 2;
    return -1;
}

// One of the two table piles other than the given one, each equally likely.
std::int32_t OtherPile(std::int32_t pile, RandomSource& random)
{
    switch (pile) {
    case 0: return 1 + random.Random(2);
    case 1: return 2 * random.Random(2);
    default: return random.Random(2);
    }
}

}  // namespace

std::int32_t ChoosePlacement(const TableState& state, RandomSource& random)
{
    if (state.AnyTablePileEmpty()) {
        std::int32_t pile = -1;
        while (pile < 0 || state.pileSize[pile] != 0)
            pile = random.Random(3);
        return pile;
    }

    const std::int32_t t0 = state.Top(0);
    const std::int32_t t1 = state.Top(1);
    const std::int32_t t2 = state.Top(2);
    const std::int32_t card = state.handCard;

    if (t0 == t1 && t1 == t2)
        return random.Random(3);

    const std::int32_t odd = OddPile(t0, t1, t2);
    if (odd >= 0) {
        const std::int32_t pairKind = odd == 0 ? t1 : t0;
        if (card == pairKind || state.drawnThisTurn < MaxDrawsPerTurn)
            return odd;
        // The last card of the turn cannot complete the pair: break it.
        return OtherPile(odd, random);
    }

    if (card == t0)
        return OtherPile(0, random);
    if (card == t1)
        return OtherPile(1, random);
    if (card == t2)
        return OtherPile(2, random);
    return random.Random(3);
}

TurnMove ChooseDrawOrPass(const TableState& state)
{
    if (state.StockSize(state.turn) == 0 || state.drawnThisTurn >= MaxDrawsPerTurn ||
        state.wonThisTurn != 0)
        return TurnMove::Pass;
    if (state.AnyTablePileEmpty())
        return TurnMove::Draw;
    const std::int32_t t0 = state.Top(0);
    const std::int32_t t1 = state.Top(1);
    const std::int32_t t2 = state.Top(2);
    if (t0 == t1 || t1 == t2 || t0 == t2)
        return TurnMove::Draw;
    return TurnMove::Pass;
}

}  // namespace tipsu
