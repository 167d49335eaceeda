#include "RandomSource.h"

#include <chrono>

#include <unistd.h>

namespace tipsu {

void ClockRandom::SeedRandom()
{
    if (seeded_)
        return;
    // Nanoseconds and the process: two games started in the same second, or
    // at the same instant on two cores, still deal differently.
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const auto ticks = static_cast<std::uint64_t>(now);
    std::seed_seq seeds{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                        static_cast<std::uint32_t>(getpid())};
    engine_.seed(seeds);
}

void RandomSource::RandomMany(std::int32_t n, std::int32_t* out, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        out[i] = Random(n);
}

std::int32_t ClockRandom::Random(std::int32_t n)
{
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
    return pick(engine_);
}

void ClockRandom::RandomMany(std::int32_t n, std::int32_t* out, std::int32_t count)
{
    if (n <= 0) {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] = 0;
        return;
    }
    // The distribution keeps no state between draws, so one object for all
    // of them gives what a fresh one per draw gives. The engine works on a
    // local copy: `out` may alias its state words, and the compiler would
    // otherwise reload that state after every store.
    std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
    Mt19937 engine = engine_;
    for (std::int32_t i = 0; i < count; ++i)
        out[i] = pick(engine);
    engine_ = engine;
}

}  // namespace tipsu
