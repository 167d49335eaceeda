// Many draws at once give the numbers that as many single draws give, and
// the generator goes on from where they left it; the clock's seed.

#include "RandomSource.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tipsu {
namespace {

TEST(RandomMany, EqualsSingleDrawsAndLeavesTheEngineWhereTheyWould)
{
    struct Case {
        std::int32_t n;
        std::int32_t count;
    };
    // The shuffle's own batch, one past the engine's 624-word block, a
    // single draw, none, and the no-choice values.
    const Case cases[] = {{54, 3240}, {7, 625}, {54, 1}, {54, 0}, {1, 5}, {0, 4}, {-3, 2}};
    for (const Case& c : cases) {
        ClockRandom batch(99u);
        std::mt19937 reference(99u);
        std::vector<std::int32_t> out(static_cast<std::size_t>(c.count) + 1, -1);
        batch.RandomMany(c.n, out.data(), c.count);
        for (std::int32_t i = 0; i < c.count; ++i) {
            std::int32_t expected = 0;
            if (c.n > 0) {
                std::uniform_int_distribution<std::int32_t> pick(0, c.n - 1);
                expected = pick(reference);
            }
            ASSERT_EQ(out[static_cast<std::size_t>(i)], expected) << "n " << c.n << " draw " << i;
        }
        EXPECT_EQ(out.back(), -1) << "n " << c.n << ": wrote past the count";
        std::uniform_int_distribution<std::int32_t> next(0, 53);
        EXPECT_EQ(batch.Random(54), next(reference)) << "n " << c.n << ": the next single draw";
    }
}

// Two games started at once deal differently: the clock's seed is finer than
// a second, and every new seed starts the generator afresh.
TEST(ClockSeed, TwoGamesStartedTogetherDealDifferently)
{
    auto firstDraws = [](ClockRandom& random) {
        std::vector<std::int32_t> draws(16);
        random.RandomMany(54, draws.data(), 16);
        return draws;
    };
    ClockRandom one;
    ClockRandom two;
    one.SeedRandom();
    two.SeedRandom();
    EXPECT_NE(firstDraws(one), firstDraws(two));
    // A fixed seed keeps its numbers whatever the clock.
    ClockRandom fixed(7u);
    ClockRandom same(7u);
    fixed.SeedRandom();
    EXPECT_EQ(firstDraws(fixed), firstDraws(same));
}

}  // namespace
}  // namespace tipsu
