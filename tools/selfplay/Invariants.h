#pragma once
// What must hold of the table after every operation of a game.

#include "TableState.h"

#include <string>

namespace tipsu::selfplay {

// An empty string when the table is sound, otherwise what is wrong with it.
std::string BrokenInvariant(const TableState& state);

}  // namespace tipsu::selfplay
