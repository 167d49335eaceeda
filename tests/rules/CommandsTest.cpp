// The commands outside play: stop, new game, quit, rules and about.

#include "RulesFixture.h"
#include "Texts.h"

#include <optional>

namespace tipsu::test {
namespace {

// Drives stop, new game, quit, rules and about through the rules and checks what each does to the
// window and the table. A row of the table gives the state before a command, the answer to a
// yes/no box and the state after. The shared test body lays a mid-game table, runs the command and
// compares the window's log, the ticker and the table. Three single tests add the kinds of the
// boxes, the deal after a new game, and the stillness after a stop.
enum class Command { Stop, New, Quit, Help, About };

// One command in one situation. An empty answer queues nothing for the yes/no box, and
// tableUnchanged leaves gameOn out of the comparison, since gameOnAfter covers it.
struct CommandRow {
    const char* name;
    Command command;
    std::int32_t gameOn;
    bool tickerBefore;
    std::optional<bool> answer;  // Yes, No, or no box expected
    Log log;
    std::int32_t gameOnAfter;
    bool tickerAfter;
    bool tableUnchanged;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const CommandRow& row, std::ostream* out) { *out << row.name; }

class CommandTable : public RulesTest, public ::testing::WithParamInterface<CommandRow> {};

const std::string StopQuestion = Ask(texts::ConfirmStop);

TEST_P(CommandTable, FollowsTheStateTable)
{
    const CommandRow& row = GetParam();
    // Mid-game in Rontti's turn, with the deck in a telling order.
    s.FillDeck();
    // Position 0 now holds a Bar and position 53 Cherries, so a command that built the deck afresh
    // would fail the table comparison.
    std::swap(s.deck[0], s.deck[53]);
    SetPile(0, {Lemons});
    SetPile(1, {Bells});
    SetPile(2, {Bar});
    for (std::int32_t seat = 0; seat < SeatCount; ++seat)
        FillStock(seat, 4);
    MidTurn(1, Plums);
    // Set after MidTurn, so that the row's own values stand whatever the helper laid down.
    s.gameOn = row.gameOn;
    window.ticker = row.tickerBefore;
    if (row.answer)
        window.answers.push_back(*row.answer);
    // The script swaps nothing, so the new deal follows the deck as laid above. A refused new game
    // leaves it unused, which is not checked.
    if (row.command == Command::New)
        random.Push(ShuffleScript());
    // Copied after the whole setup, so any difference later comes from the command alone.
    TableState expected = s;

    switch (row.command) {
    case Command::Stop: rules.btnStopClick(); break;
    case Command::New: rules.btnNewClick(); break;
    case Command::Quit: rules.btnQuitClick(); break;
    case Command::Help: rules.btnHelpClick(); break;
    case Command::About: rules.AboutText(); break;
    }
    EXPECT_EQ(window.log, row.log);
    EXPECT_TRUE(window.answers.empty()) << "the yes/no box was not asked";
    EXPECT_EQ(s.gameOn, row.gameOnAfter);
    EXPECT_EQ(window.ticker, row.tickerAfter);
    if (row.tableUnchanged) {
        expected.gameOn = row.gameOnAfter;  // all that a confirmed stop changes
        EXPECT_EQ(s, expected);
    }
}

// The last card shown follows from the deck: the human's first draw is position 3, which still
// holds kind 1 after the swap of 0 and 53, hence ShowHandCard(3,1,0).
const Log NewGameLog{"Ticker(off)",      "Buttons(on)",       "ClearHandCard(0)", "ClearHandCard(1)",
                     "ClearHandCard(2)", "ClearHandCard(3)",  "ShowPiles",        "MoveTurnMarker(3)",
                     "ShowPile(6,0)",    "ShowHandCard(3,1,0)", "TurnMarker(on)"};

// A box turns the ticker off and afterwards puts it back as it was, so a row with a stopped ticker
// expects "Ticker(off)" twice. Only a Yes to the stop question leaves out the putting back.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTable,
    ::testing::Values(
        CommandRow{"StopWithoutGame", Command::Stop, 0, true, {}, {}, 0, true, true},
        CommandRow{"StopNoRunning", Command::Stop, 1, true, false,
                   {"Ticker(off)", StopQuestion, "Ticker(on)"}, 1, true, true},
        CommandRow{"StopNoStopped", Command::Stop, 1, false, false,
                   {"Ticker(off)", StopQuestion, "Ticker(off)"}, 1, false, true},
        CommandRow{"StopYes", Command::Stop, 1, true, true,
                   {"Ticker(off)", StopQuestion, "Buttons(off)", "TurnMarker(off)"}, 0, false, true},
        CommandRow{"NewDuringGame", Command::New, 1, true, {},
                   {"Ticker(off)", Msg(texts::NoNewGameDuringGame), "Ticker(on)"}, 1, true, true},
        CommandRow{"NewDuringGameStopped", Command::New, 1, false, {},
                   {"Ticker(off)", Msg(texts::NoNewGameDuringGame), "Ticker(off)"}, 1, false, true},
        CommandRow{"NewAfterGame", Command::New, 0, true, {}, NewGameLog, 1, false, false},
        CommandRow{"QuitWithoutGame", Command::Quit, 0, true, {}, {"Ticker(off)", "CloseMainWindow"}, 0, false,
                   true},
        CommandRow{"QuitYes", Command::Quit, 1, true, true, {"Ticker(off)", StopQuestion, "CloseMainWindow"}, 1,
                   false, true},
        CommandRow{"QuitNo", Command::Quit, 1, true, false, {"Ticker(off)", StopQuestion, "Ticker(on)"}, 1, true,
                   true},
        CommandRow{"HelpRunning", Command::Help, 1, true, {},
                   {"Ticker(off)", Msg(texts::RulesText), "Ticker(on)"}, 1, true, true},
        CommandRow{"HelpStoppedNoGame", Command::Help, 0, false, {},
                   {"Ticker(off)", Msg(texts::RulesText), "Ticker(off)"}, 0, false, true},
        CommandRow{"AboutRunning", Command::About, 1, true, {},
                   {"Ticker(off)", Msg(texts::AboutText), "Ticker(on)"}, 1, true, true},
        CommandRow{"AboutStoppedNoGame", Command::About, 0, false, {},
                   {"Ticker(off)", Msg(texts::AboutText), "Ticker(off)"}, 0, false, true}),
    [](const auto& row) { return std::string(row.param.name); });

// The commands' boxes say what they are and speak of no seat.
TEST_F(RulesTest, ACommandsBoxCarriesItsKind)
{
    const struct {
        const char* name;
        void (Rules::*command)();
        MessageKind kind;
    } cases[] = {
        {"help", &Rules::btnHelpClick, MessageKind::Rules},
        {"about", &Rules::AboutText, MessageKind::About},
        {"new game during a game", &Rules::btnNewClick, MessageKind::NewGameRefused},
    };
    for (const auto& c : cases) {
        // It is seat 1's turn in each case, so the -1 expected below cannot be just the seat to
        // move. Clearing the window then leaves one box per case to compare.
        MidTurn(1, Plums);
        window.Clear();
        (rules.*c.command)();
        EXPECT_EQ(window.shown, (std::vector<headless::RecordingWindow::Shown>{{c.kind, -1}})) << c.name;
    }
}

TEST_F(RulesTest, ANewGameShufflesOnFromTheLastDeckAndDealsTheHumanIn)
{
    s.FillDeck();
    std::swap(s.deck[3], s.deck[53]);  // a Bar where the human's first card comes from
    random.Push(ShuffleScript());
    rules.btnNewClick();
    EXPECT_EQ(s.deck[3], Bar) << "the new game built the deck again";
    EXPECT_EQ(s.handCard, Bar);
    EXPECT_EQ(s.turn, HumanSeat);
    EXPECT_EQ(s.gameOn, 1);
    // Of 54 cards 3 go to the table, and position i of the rest goes to seat i % 4. Seats 0, 1 and
    // 3 get 13 and seat 2 gets 12; the human's first draw brings seat 3 down to 12.
    EXPECT_EQ((Cards{s.StockSize(0), s.StockSize(1), s.StockSize(2), s.StockSize(3)}), (Cards{13, 13, 12, 12}));
}

// After a stop, nothing the computer or the table clicks do moves a card.
TEST_F(RulesTest, AfterAStopTicksAndTableClicksDoNothing)
{
    SetPile(0, {Lemons});
    SetPile(1, {});
    SetPile(2, {Bar});
    for (std::int32_t seat = 0; seat < SeatCount; ++seat)
        FillStock(seat, 4);
    MidTurn(2, Plums);
    window.answers.push_back(true);
    rules.btnStopClick();
    window.Clear();
    // Taken after the stop, so gameOn is already 0 in it and only the calls below can make a
    // difference.
    const TableState before = s;
    rules.DoThings();
    // The click is made in the human's turn, so that the stopped game and not a wrong turn is what
    // holds it back. The turn is then put back for the comparison.
    s.turn = HumanSeat;
    rules.Kuva2();
    s.turn = 2;
    EXPECT_EQ(s, before);
    EXPECT_TRUE(window.log.empty());
}

}  // namespace
}  // namespace tipsu::test
