#pragma once
// The one source of chance in the game. The rules draw every random number
// through this interface, so a test can script a deal or a computer's choice.

#include <cstdint>
#include <random>

namespace tipsu {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0..n-1; 0 when n is 0 or less.
    virtual std::int32_t Random(std::int32_t n) = 0;
    // `count` draws of Random(n) in a row, into `out`: the very numbers that
    // as many calls would give, in the same order. A shuffle takes its 3240
    // draws at once so that a generator can make them without a call apiece.
    virtual void RandomMany(std::int32_t n, std::int32_t* out, std::int32_t count);
    // Seeds the source once per run, before the first deal. A source whose
    // numbers are already chosen, a test's script or a fixed seed, keeps them.
    virtual void SeedRandom() {}
};

// std::mt19937 with the 32-bit words that its parameters call for. The
// standard alias computes in 64-bit words on this platform; this one yields
// the very same numbers about three times as fast, which every shuffle of
// 3240 draws feels.
using Mt19937 = std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0dfU, 11, 0xffffffffU, 7,
                                             0x9d2c5680U, 15, 0xefc60000U, 18, 1812433253U>;

// The game's own generator: a Mersenne twister seeded from the clock's
// nanoseconds and the process id. Made
// with a seed it keeps that seed, so that a test or a tool plays the same
// deals whatever the time.
class ClockRandom final : public RandomSource {
public:
    ClockRandom() = default;
    explicit ClockRandom(std::uint32_t seed) : engine_(seed), seeded_(true) {}

    void RandomMany(std::int32_t n, std::int32_t* out, std::int32_t count) override;

    // Seeds from the clock in nanoseconds and the process id, unless a seed
    // was given.
    void SeedRandom() override;
    std::int32_t Random(std::int32_t n) override;

private:
    Mt19937 engine_;
    bool seeded_ = false;
};

}  // namespace tipsu
