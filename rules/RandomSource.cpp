#include "RandomSource.h"

#include <ctime>

namespace tipsu {

void ClockRandom::SeedRandom()
{
    if (seeded_)
        return;
    engine_.seed(static_cast<std::uint32_t>(std::time(nullptr)));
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
