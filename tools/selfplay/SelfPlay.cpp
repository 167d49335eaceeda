/*
 * Plays whole games through one Rules object, with MakeComputerMove moving for every seat, and
 * sums up the results. The first game is started directly and later ones through the stop and new
 * buttons, so the same table and random source carry on from game to game. With checking on, the
 * table is tested after each deal and each move, and the first failure ends the run with its
 * description in Results.
 */
#include "SelfPlay.h"

#include "Invariants.h"
#include "RandomSource.h"
#include "Rules.h"
#include "NullWindow.h"

#include <chrono>

namespace tipsu::selfplay {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Games are printed from 1, and operation 0 stands for the deal.
std::string Where(std::int64_t game, std::int64_t move, const TableState& state)
{
    return "game " + std::to_string(game + 1) + ", operation " + std::to_string(move) + "\n" +
           DescribeTable(state);
}

// The state every deal must leave: the human to move with a first card.
std::string BrokenDeal(const TableState& s)
{
    if (s.gameOn != 1 || s.turn != HumanSeat || s.cardInHand != 1 || s.drawnThisTurn != 1)
        return "the deal did not start a game with the human to move";
    return BrokenInvariant(s);
}

}  // namespace

Results Play(const Options& options)
{
    Results results;
    results.gameLengths.reserve(static_cast<std::size_t>(options.games));
    headless::NullWindow window;
    ClockRandom random(options.seed);
    Rules rules(window, random);
    const TableState& s = rules.State();

    const auto start = Clock::now();
    for (std::int64_t game = 0; game < options.games; ++game) {
        if (game == 0) {
            rules.StartFirstGame();
        } else {
            // The window's own way to a new game; a game given up at the
            // cap must be stopped first, or the new game is refused.
            if (s.gameOn == 1)
                rules.btnStopClick();
            rules.btnNewClick();
        }
        if (options.check) {
            if (std::string broken = BrokenDeal(s); !broken.empty()) {
                results.failure = broken + " in " + Where(game, 0, s);
                return results;
            }
        }

        std::int32_t moves = 0;
        // Read after the deal, so that only refusals during this game's moves count as failures.
        const std::int64_t refusalsBefore = window.Refusals();
        const auto movesStart = Clock::now();
        while (s.gameOn == 1 && moves < MoveCap) {
            const std::int32_t wonBefore = s.wonThisTurn;
            rules.MakeComputerMove();
            ++moves;
            // A payout shows as a rise in wonThisTurn, and handCard still names the kind that was
            // played.
            if (s.wonThisTurn > wonBefore)
                ++results.payouts[static_cast<std::size_t>(s.handCard)];
            if (options.check) {
                std::string broken = BrokenInvariant(s);
                if (broken.empty() && window.Refusals() != refusalsBefore)
                    broken = "a computer move was refused: \"" + window.LastMessage() + "\"";
                if (!broken.empty()) {
                    results.failure = broken + " in " + Where(game, moves, s);
                    return results;
                }
            }
        }

        // With checking on, this time includes the checks, which run inside the loop.
        results.moveSeconds += Seconds(Clock::now() - movesStart);
        results.moves += moves;
        results.gameLengths.push_back(moves);
        // The loop ends in one of two ways: a game still on has reached MoveCap and has no winner,
        // while in a finished one the win goes to a seat that still has cards in its stock.
        if (s.gameOn == 1) {
            ++results.capped;
        } else {
            for (std::int32_t seat = 0; seat < SeatCount; ++seat)
                if (s.StockSize(seat) > 0)
                    ++results.wins[static_cast<std::size_t>(seat)];
        }
        ++results.games;
    }
    results.seconds = Seconds(Clock::now() - start);
    return results;
}

}  // namespace tipsu::selfplay
