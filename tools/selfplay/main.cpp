// tipsu-selfplay: plays many complete games with the opponents' policy in
// every seat and prints who wins, how long games last and how fast the rules
// run. With --check it stops at the first broken invariant.

#include "SelfPlay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using tipsu::selfplay::Options;
using tipsu::selfplay::Results;

// The two failures have separate exit codes, so a script can tell a broken invariant from a
// refused command line. Zero means that the games were played and printed, or that the help was
// asked for.
constexpr int ExitBroken = 1;
constexpr int ExitUsage = 2;

constexpr const char* Usage =
    "usage: tipsu-selfplay --games N --seed S [--check]\n"
    "\n"
    "Plays N complete games, every seat (the human's too) played by the\n"
    "computer opponents' policy through the real rules, from random seed S.\n"
    "\n"
    "  --games N   number of games, at least 1\n"
    "  --seed S    seed of the random generator, 0..4294967295\n"
    "  --check     check every invariant after every operation; exit 1 at\n"
    "              the first that breaks\n"
    "  --help      show this text\n";

// Hands back the exit code after printing, so that main can refuse an argument in a single return
// statement.
int UsageError(const std::string& message)
{
    std::fprintf(stderr, "tipsu-selfplay: %s\n(see tipsu-selfplay --help)\n", message.c_str());
    return ExitUsage;
}

// Takes the text only if the whole of it is a number that fits the type and is at least min. On
// failure value keeps what it held. Callers name Number outright, because a plain literal for min
// is an int and would clash with the type of value if both were deduced.
template <typename Number>
bool ParseNumber(std::string_view text, Number min, Number& value)
{
    Number parsed{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, parsed);
    // from_chars reports success even when it stops early, so "12x" is caught by ptr falling short
    // of end. A number too large for the type, such as 4294967296 for the seed, comes back as an
    // error, and so does a minus sign before an unsigned number.
    if (error != std::errc() || ptr != end || text.empty() || parsed < min)
        return false;
    value = parsed;
    return true;
}

// The nearest-rank percentile of sorted values.
std::int32_t Percentile(const std::vector<std::int32_t>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    // Adding just under one before the cast rounds a fractional rank up and leaves a whole one
    // alone. Of 10 values, 0.95 gives 9.5, then 10.499999 and rank 10, while 0.5 gives 5.999999
    // and rank 5.
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()) + 0.999999);
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void Print(const Options& options, Results& r)
{
    constexpr const char* Seats[] = {"Tipsu", "Rontti", "Gunhilde", "human seat"};
    constexpr const char* Kinds[] = {"", "cherries", "lemons", "oranges", "plums", "bells", "BAR"};
    const double games = static_cast<double>(r.games);
    // The floor keeps the rates below finite when a run is too short for the clock to measure.
    const double seconds = std::max(r.seconds, 1e-9);
    const double moveSeconds = std::max(r.moveSeconds, 1e-9);

    std::printf("seed %u, %lld games, checking %s\n", options.seed, static_cast<long long>(r.games),
                options.check ? "on" : "off");
    std::printf("games/s: %.0f\n", games / seconds);
    // A move is one call of the opponents' policy; the deals between games
    // are timed apart, as each one shuffles with 3240 random draws.
    std::printf("operations/s: %.0f\n", static_cast<double>(r.moves) / moveSeconds);
    // The time a deal is what remains of the whole time after the moves, shared among the games
    // and turned into microseconds.
    std::printf("operations: %lld in %.3f s of moves; %.3f s in all, %.1f us a deal\n",
                static_cast<long long>(r.moves), r.moveSeconds, r.seconds,
                1e6 * (r.seconds - r.moveSeconds) / games);
    std::printf("wins:\n");
    for (std::size_t seat = 0; seat < 4; ++seat)
        std::printf("  %-10s %6.2f %%  %lld\n", Seats[seat], 100.0 * static_cast<double>(r.wins[seat]) / games,
                    static_cast<long long>(r.wins[seat]));
    // Percentile and back() both need ascending order, so the sort comes first. It reorders the
    // caller's results, which is why they are not passed as const.
    std::sort(r.gameLengths.begin(), r.gameLengths.end());
    std::printf("game length in operations: median %d, 95th percentile %d, maximum %d\n",
                Percentile(r.gameLengths, 0.5), Percentile(r.gameLengths, 0.95),
                r.gameLengths.empty() ? 0 : r.gameLengths.back());
    std::printf("payouts:\n");
    // Kinds start at 1; the empty name at index 0 only keeps the names in step with the payout
    // counts.
    for (std::size_t kind = 1; kind <= 6; ++kind)
        std::printf("  %-9s %lld (%.2f a game)\n", Kinds[kind], static_cast<long long>(r.payouts[kind]),
                    static_cast<double>(r.payouts[kind]) / games);
    std::printf("games that hit the cap of %d operations: %lld\n", tipsu::selfplay::MoveCap,
                static_cast<long long>(r.capped));
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    bool haveGames = false;
    bool haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Arguments are handled from left to right, so help wins over mistakes after it but not
        // over one before it.
        if (arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--check") {
            options.check = true;
            continue;
        }
        if (arg != "--games" && arg != "--seed")
            return UsageError("unknown option '" + std::string(arg) + "'");
        if (i + 1 >= argc)
            return UsageError(std::string(arg) + " needs a value");
        // The next argument is taken as the value whatever it looks like: "--games --check" is
        // refused because "--check" is no number. If an option is repeated, the last value stands.
        const std::string_view value = argv[++i];
        if (arg == "--games") {
            if (!ParseNumber<std::int64_t>(value, 1, options.games))
                return UsageError("--games wants a whole number of at least 1, not '" + std::string(value) + "'");
            haveGames = true;
        } else {
            if (!ParseNumber<std::uint32_t>(value, 0, options.seed))
                return UsageError("--seed wants a whole number 0..4294967295, not '" + std::string(value) + "'");
            haveSeed = true;
        }
    }
    if (!haveGames)
        return UsageError("--games is missing");
    if (!haveSeed)
        return UsageError("--seed is missing");

    Results results = tipsu::selfplay::Play(options);
    // An empty failure text is the sign of success. After a broken invariant no statistics are
    // printed.
    if (!results.failure.empty()) {
        std::fprintf(stderr, "tipsu-selfplay: invariant broken: %s\n", results.failure.c_str());
        return ExitBroken;
    }
    Print(options, results);
    return 0;
}
