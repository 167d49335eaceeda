#include "RandomSource.h"

#include <ctime>

namespace tipsu {

void ClockRandom::SeedRandom()
{
    engine_.seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

std::int32_t ClockRandom::Random(std::int32_t n)
{
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
    return pick(engine_);
}

}  // namespace tipsu
