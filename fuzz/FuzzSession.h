#pragma once
// Plays a byte string as a sequence of what the window can really do to the
// rules, and checks the table and the play controls after every step.
//
// Beside it in fuzz/: PlayInvariants.h, the checks of the play controls that
// the monkey test makes too; RulesFuzzer.cpp, the libFuzzer entry (built by
// the fuzz preset); MakeSeeds.cpp, the writer of the seeds in corpus/.
//
// The first four bytes seed the random source (little-endian; missing
// bytes count as 0). Every later byte is one event: its low four bits pick
// it, bit 4 is the answer to a yes/no box (set: Yes), and bits 5..7, when
// not 0, pick the call of the window that fails during the event (1: the
// first call, up to 7), as an allocation in a box or a picture may: it
// throws, and the session catches it where the real window's handler shows
// its error box.
//
//   0, 1, 2     a click on the table pile imKuvio1..3 (Kuva1..3)
//   3           a click on btnUusi (Paina), if the button is enabled
//   4           a click on btnPass (btnPassClick), if the button is enabled
//   5..8, 15    a tick of Ticker (DoThings), if the timer is enabled
//   9           ticks, while the timer is enabled, until the human's turn or
//               the end of the game (at most 64)
//   10          a click on btnStop (btnStopClick)
//   11          a click on btnNew (btnNewClick)
//   12          a click on btnHelp (btnHelpClick)
//   13          a click on imAbout (AboutText)
//   14          a click on btnQuit (btnQuitClick); a closed window is
//               replaced by a fresh one, as a new run of the program
//
// A window takes no click while one of its boxes is open, so every event
// runs to its end before the next.

#include "RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tipsu::robust {

enum Event : std::uint8_t {
    ClickPile1 = 0,
    ClickPile2 = 1,
    ClickPile3 = 2,
    ClickDraw = 3,
    ClickPass = 4,
    Tick = 5,
    TicksToHuman = 9,
    ClickStop = 10,
    ClickNew = 11,
    ClickHelp = 12,
    ClickAbout = 13,
    ClickQuit = 14,
};
inline constexpr std::uint8_t EventMask = 0x0f;
inline constexpr std::uint8_t AnswerYes = 0x10;
inline constexpr int FailingCallShift = 5;
inline constexpr std::int32_t MaxTicksToHuman = 64;

// The session's source of chance: the rules' own generator would spend most
// of the fuzzer's time in its shuffles, and the rules need only a fixed
// sequence for a seed, not a good one.
class FuzzRandom final : public RandomSource {
public:
    explicit FuzzRandom(std::uint32_t seed) : state_(0x9e3779b97f4a7c15ULL ^ seed) {}
#if defined(__clang__)
    __attribute__((no_sanitize("coverage")))
#endif
    std::int32_t Random(std::int32_t n) override
    {
        if (n <= 0)
            return 0;
        // xorshift64*, its upper 32 bits
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t word = (state_ * 0x2545f4914f6cdd1dULL) >> 32;
        // Scaled rather than divided: a division per draw was the fuzzer's
        // largest cost.
        return static_cast<std::int32_t>((word * static_cast<std::uint64_t>(n)) >> 32);
    }

private:
    std::uint64_t state_;
};

struct SessionResults {
    std::int64_t events = 0;      // events that reached the rules
    std::int64_t wins = 0;        // games that ended with a winner
    std::int64_t stops = 0;       // games stopped by the stop command
    std::int64_t closes = 0;      // windows closed by the quit command
    std::int64_t payouts = 0;
    std::int64_t failures = 0;    // events in which a window call failed
    std::string failure;          // what broke, where, and the table then
};

SessionResults RunSession(const std::uint8_t* data, std::size_t size);

}  // namespace tipsu::robust
