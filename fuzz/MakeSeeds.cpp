// tipsu-fuzz-seeds DIR: writes the fuzzer's seed corpus into DIR. Each seed
// is a whole game in which the human plays the opponents' policy through
// the buttons and the table piles, followed by every command; the fuzzer
// mutates from there into states that random bytes would seldom reach.
// Beside each game, the same events with a window call failing in every
// fifth: the game then goes its own way, through the failure paths.

#include "FuzzSession.h"
#include "NullWindow.h"
#include "Opponent.h"
#include "RandomSource.h"
#include "Rules.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tipsu;
using namespace tipsu::robust;

struct Recorder {
    explicit Recorder(std::uint32_t seed) : random(seed), rules(window, random)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(seed >> (8 * i)));
        rules.StartFirstGame();
    }

    void Event(std::uint8_t event, bool yes = false)
    {
        bytes.push_back(static_cast<std::uint8_t>(event | (yes ? AnswerYes : 0)));
        window.answer = yes;
        switch (event) {
        case ClickPile1: rules.Kuva1(); break;
        case ClickPile2: rules.Kuva2(); break;
        case ClickPile3: rules.Kuva3(); break;
        case ClickDraw: rules.Paina(); break;
        case ClickPass: rules.btnPassClick(); break;
        case TicksToHuman:
            for (int i = 0; i < MaxTicksToHuman && rules.State().turn != HumanSeat && rules.State().gameOn == 1 &&
                            window.ticker;
                 ++i)
                rules.DoThings();
            break;
        case ClickStop: rules.btnStopClick(); break;
        case ClickNew: rules.btnNewClick(); break;
        case ClickHelp: rules.btnHelpClick(); break;
        case ClickAbout: rules.AboutText(); break;
        default: break;
        }
    }

    // The human plays the opponents' policy to the end of the game.
    void PlayGame()
    {
        const TableState& s = rules.State();
        for (int moves = 0; s.gameOn == 1 && moves < 5000; ++moves) {
            if (s.turn != HumanSeat)
                Event(TicksToHuman);
            else if (s.cardInHand == 1)
                Event(static_cast<std::uint8_t>(ClickPile1 + ChoosePlacement(s, humanPolicy)));
            else
                Event(ChooseDrawOrPass(s) == TurnMove::Draw ? ClickDraw : ClickPass);
        }
    }

    headless::NullWindow window;
    FuzzRandom random;
    Rules rules;
    ClockRandom humanPolicy{12345};
    std::vector<std::uint8_t> bytes;
};

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The events with the first to the seventh call failing in turn, in every
// fifth event.
std::vector<std::uint8_t> WithFailures(std::vector<std::uint8_t> bytes)
{
    for (std::size_t i = 4; i < bytes.size(); i += 5) {
        const auto call = static_cast<std::uint8_t>(1 + (i / 5) % 7);
        bytes[i] = static_cast<std::uint8_t>(bytes[i] | (call << FailingCallShift));
    }
    return bytes;
}

// Plays a seed through the fuzzer's session and writes it; false after
// saying what went wrong.
bool CheckAndWrite(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const SessionResults results = RunSession(bytes.data(), bytes.size());
    if (!results.failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), results.failure.c_str());
        return false;
    }
    if (!Write(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %zu bytes, %lld events, %lld wins, %lld payouts, %lld stops, %lld closes, %lld failures\n",
                path.c_str(), bytes.size(), static_cast<long long>(results.events),
                static_cast<long long>(results.wins), static_cast<long long>(results.payouts),
                static_cast<long long>(results.stops), static_cast<long long>(results.closes),
                static_cast<long long>(results.failures));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tipsu-fuzz-seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Recorder r(seed);
        // The refusals of the human's first turn, before any card is placed.
        r.Event(ClickDraw);
        r.Event(ClickPass);
        r.PlayGame();
        // Every command once the game is over, then again during a new one.
        r.Event(ClickStop);
        r.Event(ClickHelp);
        r.Event(ClickAbout);
        r.Event(ClickNew);
        r.Event(ClickNew);
        r.Event(ClickStop, false);
        r.Event(ClickQuit, false);
        r.Event(ClickHelp);
        r.Event(ClickAbout);
        r.Event(ClickPile1);
        r.Event(ClickPile2);
        r.Event(ClickPass);
        r.Event(ClickStop, true);
        r.Event(ClickPile3);
        r.Event(ClickQuit);
        // A fresh window after the quit.
        r.Event(ClickHelp);
        r.Event(ClickQuit, true);

        const std::string name = std::to_string(seed);
        if (!CheckAndWrite(dir + "/game-" + name, r.bytes) ||
            !CheckAndWrite(dir + "/failing-" + name, WithFailures(r.bytes)))
            return 1;
    }
    return 0;
}
