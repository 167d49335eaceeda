#pragma once
// How a computer opponent decides, as two small pure functions of the table.
//
// Placement, first fitting row wins:
//   a table pile is empty          -> Random(3) until it names an empty pile
//   three equal tops               -> Random(3)
//   a pair and the card completes  -> the odd pile
//   a pair, no match, not 3rd card -> the odd pile (the pair stays)
//   a pair, no match, 3rd card     -> one of the pair's piles at random
//   three different tops, card = Tn-> one of the two other piles at random
//   three different tops, no match -> Random(3)
// Draw or pass, with no card in hand, first fitting row wins:
//   own stock empty, three drawn or a payout this turn -> pass
//   a table pile empty, or two tops equal             -> draw
//   three different tops                              -> pass

#include "RandomSource.h"
#include "TableState.h"

#include <cstdint>

namespace tipsu {

enum class TurnMove { Draw, Pass };

// The table pile 0..2 that the card in hand goes to.
std::int32_t ChoosePlacement(const TableState& state, RandomSource& random);

// Whether a computer with no card in hand draws another card or passes.
TurnMove ChooseDrawOrPass(const TableState& state);

}  // namespace tipsu
