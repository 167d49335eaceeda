// tipsu-bench-rules: the speed of the rules alone, single-threaded, behind the
// rules' null window and with no invariant checked.
//
// An operation is one move of the opponents' policy, Rules::MakeComputerMove
// (a placement, a draw or a pass). A deal shuffles with 3240 random draws and
// costs as much as a few hundred moves, so deals are timed on their own and
// kept out of the operations' time.

#include "RandomSource.h"
#include "Rules.h"
#include "SelfPlay.h"
#include "NullWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

using tipsu::ClockRandom;
using tipsu::Rules;
using tipsu::selfplay::MoveCap;
using tipsu::headless::NullWindow;

constexpr std::uint32_t Seed = 1;

// The window's own way to the next game; a game given up at the cap must be
// stopped first, or the new game is refused.
void NextGame(Rules& rules)
{
    if (rules.State().gameOn == 1)
        rules.btnStopClick();
    rules.btnNewClick();
}

// Plays the game on the table to its end, or to the cap; returns its moves.
std::int64_t PlayOut(Rules& rules)
{
    std::int64_t moves = 0;
    while (rules.State().gameOn == 1 && moves < MoveCap) {
        rules.MakeComputerMove();
        ++moves;
    }
    return moves;
}

// The rules behind the null window, with the first game dealt.
struct Table {
    NullWindow window;
    ClockRandom random{Seed};
    Rules rules{window, random};
    bool played = false;

    Table() { rules.StartFirstGame(); }
    // The next game, or the first one while it is unplayed.
    void Deal()
    {
        if (played)
            NextGame(rules);
        played = true;
    }
};

void NewDeal(benchmark::State& bench)
{
    Table table;
    for (auto _ : bench) {
        table.rules.NewDeal();
        benchmark::DoNotOptimize(table.rules.State().handCard);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(NewDeal);

// The shuffle's 3240 draws as NewDeal takes them, through the random source,
// against the same draws written out inline with the engine at hand: the
// floor that the source's batch draw is meant to reach.
void ShuffleDraws(benchmark::State& bench)
{
    ClockRandom random(Seed);
    tipsu::RandomSource& source = random;
    std::int32_t draws[2 * tipsu::ShuffleSwaps];
    for (auto _ : bench) {
        source.RandomMany(tipsu::DeckSize, draws, 2 * tipsu::ShuffleSwaps);
        benchmark::DoNotOptimize(draws);
    }
}
BENCHMARK(ShuffleDraws);

void ShuffleDrawsInline(benchmark::State& bench)
{
    tipsu::Mt19937 engine(Seed);
    std::int32_t draws[2 * tipsu::ShuffleSwaps];
    for (auto _ : bench) {
        std::uniform_int_distribution<std::int32_t> pick(0, tipsu::DeckSize - 1);
        for (std::int32_t& draw : draws)
            draw = pick(engine);
        benchmark::DoNotOptimize(draws);
    }
}
BENCHMARK(ShuffleDrawsInline);

// One whole game as the self-play tool plays it: the deal and every move.
void SelfPlayedGame(benchmark::State& bench)
{
    Table table;
    std::int64_t moves = 0;
    for (auto _ : bench) {
        table.Deal();
        moves += PlayOut(table.rules);
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["moves/game"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SelfPlayedGame);

// The moves of one game per iteration, timed by hand so that the deal before
// each game stays out of the figure.
void RulesOperations(benchmark::State& bench)
{
    using Clock = std::chrono::steady_clock;
    Table table;
    std::int64_t moves = 0;
    for (auto _ : bench) {
        table.Deal();
        const auto start = Clock::now();
        moves += PlayOut(table.rules);
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    bench.SetItemsProcessed(moves);
    bench.counters["moves/game"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RulesOperations)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
