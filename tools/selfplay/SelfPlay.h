#pragma once
// Complete games in which the opponents' policy plays every seat, the
// human's too, through the real rules object and the null window.
//
// Beside it in tools/selfplay/: Invariants.h, what must hold of a table after
// every operation (also checked by the fuzzer and the monkey test), and
// main.cpp, the tipsu-selfplay program.

#include "TableState.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tipsu::selfplay {

// A game still going after this many moves is given up; the policy can in
// principle pass cards around for ever.
inline constexpr std::int32_t MoveCap = 10000;

struct Options {
    std::int64_t games = 0;
    std::uint32_t seed = 0;
    bool check = false;
};

struct Results {
    std::int64_t games = 0;
    std::int64_t moves = 0;
    double seconds = 0;      // the whole run, deals included
    double moveSeconds = 0;  // only the moves of the games
    std::array<std::int64_t, SeatCount> wins{};
    std::array<std::int64_t, KindCount + 1> payouts{};  // by card kind
    std::int64_t capped = 0;
    std::vector<std::int32_t> gameLengths;  // moves of each game

    // Set when a check failed: what broke, where, and the table then.
    std::string failure;
};

Results Play(const Options& options);

}  // namespace tipsu::selfplay
