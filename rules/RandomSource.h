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
};

// The game's own generator: a Mersenne twister seeded from the clock.
class ClockRandom final : public RandomSource {
public:
    ClockRandom() = default;
    explicit ClockRandom(std::uint32_t seed) : engine_(seed) {}

    // Seeds from the current calendar time in seconds; done once per run.
    void SeedRandom();
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    std::int32_t Random(std::int32_t n) override;

private:
    std::mt19937 engine_;
};

}  // namespace tipsu
