// A window operation that throws (a message box out of memory) in the middle
// of a handler: the timer comes back as the handler would have left it, the
// table is one the rules can reach, and the computer opponents move again.

#include "FakeWindow.h"
#include "RulesFixture.h"
#include "Rules.h"
#include "ScriptedRandom.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace tipsu::test {
namespace {

// The recording window, with one call made to throw std::bad_alloc: the
// `nth` call (from 1) of the operation named `op`. The failed call is
// logged as "!op".
class FailingWindow final : public WindowOps {
public:
    FakeWindow fake;
    std::string op;
    int nth = 0;

    void ShowPiles() override { Call("ShowPiles", [&] { fake.ShowPiles(); }); }
    void ShowPile(std::int32_t pile, std::int32_t style) override
    {
        Call("ShowPile", [&] { fake.ShowPile(pile, style); });
    }
    void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) override
    {
        Call("ShowHandCard", [&] { fake.ShowHandCard(seat, card, ordinal); });
    }
    void ClearHandCard(std::int32_t seat) override { Call("ClearHandCard", [&] { fake.ClearHandCard(seat); }); }
    void MoveTurnMarker(std::int32_t seat) override { Call("MoveTurnMarker", [&] { fake.MoveTurnMarker(seat); }); }
    void SetTurnMarkerVisible(bool visible) override
    {
        Call("SetTurnMarkerVisible", [&] { fake.SetTurnMarkerVisible(visible); });
    }
    void ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat) override
    {
        Call("ShowMessage", [&] { fake.ShowMessage(text, kind, seat); });
    }
    bool AskYesNo(const std::string& question) override
    {
        bool yes = false;
        Call("AskYesNo", [&] { yes = fake.AskYesNo(question); });
        return yes;
    }
    void SetPlayButtonsEnabled(bool enabled) override
    {
        Call("SetPlayButtonsEnabled", [&] { fake.SetPlayButtonsEnabled(enabled); });
        buttons = enabled;
    }
    bool TickerEnabled() const override { return fake.TickerEnabled(); }
    void SetTickerEnabled(bool enabled) override
    {
        Call("SetTickerEnabled", [&] { fake.SetTickerEnabled(enabled); });
    }
    void CloseMainWindow() override { fake.CloseMainWindow(); }
    void Tell(const PlayEvent& event) override { Call("Tell", [&] { fake.Tell(event); }); }

    bool buttons = false;

    // From now, the `n`-th call of `name` throws.
    void FailAt(const std::string& name, int n)
    {
        op = name;
        nth = n;
        calls_.clear();
    }

private:
    template <class F>
    void Call(const std::string& name, F&& forward)
    {
        if (name == op && ++calls_[name] == nth) {
            fake.log.push_back("!" + name);
            throw std::bad_alloc();
        }
        forward();
    }
    std::map<std::string, int> calls_;
};

class FailureTest : public ::testing::Test {
protected:
    FailingWindow window;
    ScriptedRandom random;
    Rules rules{window, random};
    TableState& s = rules.State();

    void SetPile(std::int32_t pile, const Cards& bottomFirst) { LayPile(s, pile, bottomFirst); }
    void SetStock(std::int32_t seat, const Cards& bottomFirst) { SetPile(StockOf(seat), bottomFirst); }

    // Tipsu to move with a plum in hand over three different tops: no
    // payout, and the placement asks the generator for one pile.
    void ComputerToMove()
    {
        SetPile(0, {Lemons});
        SetPile(1, {Bells});
        SetPile(2, {Bar});
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            SetStock(seat, Cards(4, Cherries));
        s.gameOn = 1;
        s.turn = 0;
        s.handCard = Plums;
        s.cardInHand = 1;
        s.drawnThisTurn = 1;
        window.fake.ticker = true;
        window.buttons = false;
    }

    // One tick moves Tipsu: its plum lands on a table pile.
    void ExpectTheComputerMoves()
    {
        ASSERT_TRUE(window.fake.ticker) << "no tick would come";
        window.op.clear();
        random.Push({1});
        rules.DoThings();
        EXPECT_EQ(s.cardInHand, 0);
        EXPECT_EQ(s.Top(1), Plums);
        EXPECT_TRUE(window.fake.ticker);
    }
};

enum class Command { Stop, New, Quit, Help, About };

struct CommandFailure {
    const char* name;
    Command command;
    std::int32_t gameOn;
    bool tickerBefore;
    const char* failing;  // the box that throws
};
void PrintTo(const CommandFailure& row, std::ostream* out) { *out << row.name; }

class CommandFailureTable : public FailureTest, public ::testing::WithParamInterface<CommandFailure> {};

// Every command whose box fails: the timer is set back to its saved state,
// nothing else changes, and with a game on the computer moves again.
TEST_P(CommandFailureTable, SetsTheTimerBackAndChangesNothing)
{
    const CommandFailure& row = GetParam();
    ComputerToMove();
    s.gameOn = row.gameOn;
    window.fake.ticker = row.tickerBefore;
    window.op = row.failing;
    window.nth = 1;
    const std::string before = DescribeTable(s);

    switch (row.command) {
    case Command::Stop: EXPECT_THROW(rules.btnStopClick(), std::bad_alloc); break;
    case Command::New: EXPECT_THROW(rules.btnNewClick(), std::bad_alloc); break;
    case Command::Quit: EXPECT_THROW(rules.btnQuitClick(), std::bad_alloc); break;
    case Command::Help: EXPECT_THROW(rules.btnHelpClick(), std::bad_alloc); break;
    case Command::About: EXPECT_THROW(rules.AboutText(), std::bad_alloc); break;
    }
    EXPECT_EQ(window.fake.log, (std::vector<std::string>{"Ticker(off)", "!" + std::string(row.failing),
                                                         row.tickerBefore ? "Ticker(on)" : "Ticker(off)"}));
    EXPECT_EQ(DescribeTable(s), before);
    if (row.gameOn == 1)
        ExpectTheComputerMoves();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandFailureTable,
    ::testing::Values(CommandFailure{"Stop", Command::Stop, 1, true, "AskYesNo"},
                      CommandFailure{"NewGameRefused", Command::New, 1, true, "ShowMessage"},
                      CommandFailure{"Quit", Command::Quit, 1, true, "AskYesNo"},
                      CommandFailure{"Help", Command::Help, 1, true, "ShowMessage"},
                      CommandFailure{"About", Command::About, 1, true, "ShowMessage"},
                      CommandFailure{"HelpTimerStopped", Command::Help, 0, false, "ShowMessage"},
                      CommandFailure{"AboutTimerStopped", Command::About, 0, false, "ShowMessage"}),
    [](const ::testing::TestParamInfo<CommandFailure>& row) { return std::string(row.param.name); });

// The timer stopped for a handler cannot be started again (the restart is
// its second call): the failure goes on to the window's handler, to be
// shown, rather than leaving the computers stopped with nothing said.
TEST_F(FailureTest, ATimerThatCannotStartAgainReachesTheCaller)
{
    const struct {
        const char* name;
        std::function<void()> run;
    } rows[] = {
        {"help", [this] { rules.btnHelpClick(); }},
        {"stop answered No",
         [this] {
             window.fake.answers = {false};
             rules.btnStopClick();
         }},
        {"a computer's placement",
         [this] {
             random.Push({1});
             rules.DoThings();
         }},
        {"the human's pass",
         [this] {
             s.turn = HumanSeat;
             s.cardInHand = 0;
             rules.btnPassClick();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ComputerToMove();
        window.fake.log.clear();
        window.FailAt("SetTickerEnabled", 2);
        EXPECT_THROW(row.run(), std::bad_alloc);
        ASSERT_FALSE(window.fake.log.empty());
        EXPECT_EQ(window.fake.log.back(), "!SetTickerEnabled");
        window.FailAt("", 0);
    }
}

// Tipsu completes lemons with its last stock but five: Rontti gives its last
// card, Gunhilde has none, the human gives its last two, and Tipsu wins. Four
// messages: the payout, two bankruptcies in the middle of the payout, the win.
class PayoutFailureTable : public FailureTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SetPile(0, {Plums, Lemons});
        SetPile(1, {Bells, Lemons});
        SetPile(2, {Bar});
        SetStock(0, Cards(5, Oranges));
        SetStock(1, {Bells});
        SetStock(2, {});
        SetStock(3, {Plums, Bar});
        s.gameOn = 1;
        s.turn = 0;
        s.handCard = Lemons;
        s.cardInHand = 1;
        s.drawnThisTurn = 2;
        window.fake.ticker = true;
    }
};

TEST_P(PayoutFailureTable, UndoesThePlacementWholeAndPaysInFullOnTheNextTick)
{
    const int failing = GetParam();
    const std::string before = DescribeTable(s);
    window.op = "ShowMessage";
    window.nth = failing;

    EXPECT_THROW(rules.DoThings(), std::bad_alloc);
    // The lemon is back in Tipsu's hand and no card has moved.
    EXPECT_EQ(DescribeTable(s), before);
    EXPECT_TRUE(window.fake.ticker);
    EXPECT_FALSE(window.buttons);
    // The screen shows the table as it is again: every pile and the card in hand.
    const auto& log = window.fake.log;
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(log.end() - 3, log.end())),
              (std::vector<std::string>{"ShowHandCard(0,2,1)", "Buttons(off)", "Ticker(on)"}));

    // The next tick places the lemon again, and this time it all goes through.
    window.op.clear();
    window.fake.Clear();
    rules.DoThings();
    EXPECT_EQ(window.fake.Messages(),
              (std::vector<std::string>{std::string(texts::Payout[Lemons]),
                                        texts::FillName(texts::SeatBankrupt, OpponentNames[1]),
                                        std::string(texts::HumanBankrupt),
                                        texts::FillName(texts::SeatWon, OpponentNames[0])}));
    EXPECT_EQ(s.gameOn, 0);
    EXPECT_EQ(s.StockSize(0), 5 + 1 + 2);
    EXPECT_EQ(s.StockSize(1) + s.StockSize(2) + s.StockSize(3), 0);
}

std::string FailingMessageName(const ::testing::TestParamInfo<int>& info)
{
    const char* const names[] = {"", "Payout", "RonttiBankrupt", "HumanBankrupt", "TipsuWon"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Messages, PayoutFailureTable, ::testing::Values(1, 2, 3, 4), FailingMessageName);

// The human's own payout message fails: the card is back in hand, the play
// buttons are on, and a click places it again.
TEST_F(FailureTest, TheHumanMayPlaceAgainAfterAFailedPayout)
{
    SetPile(0, {Cherries});
    SetPile(1, {Cherries});
    SetPile(2, {Bar});
    for (std::int32_t seat = 0; seat < SeatCount; ++seat)
        SetStock(seat, Cards(6, Plums));
    s.gameOn = 1;
    s.turn = HumanSeat;
    s.handCard = Cherries;
    s.cardInHand = 1;
    s.drawnThisTurn = 1;
    const std::string before = DescribeTable(s);
    window.op = "ShowMessage";
    window.nth = 1;

    EXPECT_THROW(rules.Kuva3(), std::bad_alloc);
    EXPECT_EQ(DescribeTable(s), before);
    EXPECT_TRUE(window.buttons);
    EXPECT_FALSE(window.fake.ticker) << "the human's placement leaves the timer alone";

    window.op.clear();
    rules.Kuva3();
    EXPECT_EQ(s.wonThisTurn, 1);
    EXPECT_EQ(s.StockSize(HumanSeat), 6 + 3 * 2);
}

// Every kind of payout whose redraw fails after its cards have moved: each
// card goes back where it was, and placed again the payout ends as one that
// never failed.
class PayoutRedrawFailureTable : public FailureTest, public ::testing::WithParamInterface<std::int32_t> {
protected:
    // Table piles of three sizes, so that the largest-first order of the
    // table payouts shows, and stocks whose cards tell where each came from.
    static void LayOut(TableState& table, std::int32_t kind)
    {
        LayPile(table, 0, {Bar, Bells, Plums, kind});
        LayPile(table, 1, {Lemons, kind});
        LayPile(table, 2, {Cherries, Oranges, Bells});
        LayPile(table, StockOf(0), {Cherries, Lemons, Oranges, Plums, Bells});
        LayPile(table, StockOf(1), {Bells, Bar});
        LayPile(table, StockOf(2), {Oranges, Oranges, Lemons, Cherries, Plums, Bar});
        LayPile(table, StockOf(3), {Bar, Plums, Lemons});
        table.gameOn = 1;
        table.turn = HumanSeat;
        table.handCard = kind;
        table.cardInHand = 1;
        table.drawnThisTurn = 2;
    }
};

TEST_P(PayoutRedrawFailureTable, PutsEveryMovedCardBack)
{
    const std::int32_t kind = GetParam();
    LayOut(s, kind);
    const std::string before = DescribeTable(s);
    window.op = "ShowPiles";
    window.nth = 1;

    EXPECT_THROW(rules.Kuva3(), std::bad_alloc);
    EXPECT_EQ(DescribeTable(s), before);

    FakeWindow unfailing;
    Rules reference(unfailing, random);
    LayOut(reference.State(), kind);
    reference.Kuva3();
    ASSERT_EQ(reference.State().wonThisTurn, 1);
    window.op.clear();
    rules.Kuva3();
    EXPECT_EQ(DescribeTable(s), DescribeTable(reference.State()));
}

std::string KindName(const ::testing::TestParamInfo<std::int32_t>& info)
{
    const char* const names[] = {"", "Cherries", "Lemons", "Oranges", "Plums", "Bells", "Bar"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Kinds, PayoutRedrawFailureTable, ::testing::Range<std::int32_t>(Cherries, Bar + 1), KindName);

// The pass's draw fails to show the card: the card is in the next seat's
// hand all the same, the timer runs, and that seat places it on the next tick.
TEST_F(FailureTest, APassWhoseDrawFailsToShowStillHandsTheTurnOn)
{
    ComputerToMove();
    s.turn = HumanSeat;
    s.cardInHand = 0;
    s.drawnThisTurn = 1;
    SetStock(0, {Oranges, Plums});
    window.fake.ticker = false;
    window.op = "ShowHandCard";
    window.nth = 1;

    EXPECT_THROW(rules.btnPassClick(), std::bad_alloc);
    EXPECT_EQ(s.turn, 0);
    EXPECT_EQ(s.cardInHand, 1);
    EXPECT_EQ(s.handCard, Plums);
    EXPECT_EQ(s.drawnThisTurn, 1);
    EXPECT_EQ(s.StockSize(0), 1);
    ExpectTheComputerMoves();
}

// The timer cannot be started again at the end of a handler: the failure
// goes on to the window, which reports it, and is never swallowed; with the
// timer left off the computer opponents would never move again.
struct RestartFailure {
    const char* name;
    void (Rules::*handler)();
    bool humanToMove;
};
void PrintTo(const RestartFailure& row, std::ostream* out) { *out << row.name; }

class RestartFailureTable : public FailureTest, public ::testing::WithParamInterface<RestartFailure> {};

TEST_P(RestartFailureTable, IsThrownOnAndTheTableShowsTheTimerItNeeds)
{
    const RestartFailure& row = GetParam();
    ComputerToMove();
    if (row.humanToMove) {
        // The human has laid a card and passes to Tipsu.
        s.turn = HumanSeat;
        s.cardInHand = 0;
    }
    window.op = "SetTickerEnabled";
    window.nth = 2;  // the first stops it, the second would start it again

    EXPECT_THROW((rules.*row.handler)(), std::bad_alloc);
    EXPECT_FALSE(window.fake.ticker);
    EXPECT_EQ(window.fake.log.back(), "!SetTickerEnabled");

    // The window's recovery: the table as it stands, and the timer that a
    // computer to move needs.
    window.op.clear();
    rules.ShowTable();
    EXPECT_EQ(s.turn, 0);
    EXPECT_TRUE(window.fake.ticker);
    // The next tick lays Tipsu's card.
    ASSERT_EQ(s.cardInHand, 1);
    const std::int32_t card = s.handCard;
    random.Push({1});
    rules.DoThings();
    EXPECT_EQ(s.cardInHand, 0);
    EXPECT_EQ(s.Top(1), card);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, RestartFailureTable,
    ::testing::Values(RestartFailure{"Help", &Rules::btnHelpClick, false},
                      RestartFailure{"About", &Rules::AboutText, false},
                      RestartFailure{"Pass", &Rules::btnPassClick, true}),
    [](const ::testing::TestParamInfo<RestartFailure>& row) { return std::string(row.param.name); });

// What ShowTable puts on the screen for a table, whatever was drawn before.
struct TableShown {
    const char* name;
    std::int32_t gameOn;
    std::int32_t turn;
    std::int32_t cardInHand;
    bool stopped;  // by "Keskeytä peli": the marker hidden
    std::vector<std::string> calls;
};
void PrintTo(const TableShown& row, std::ostream* out) { *out << row.name; }

class ShowTableTable : public FailureTest, public ::testing::WithParamInterface<TableShown> {};

TEST_P(ShowTableTable, DrawsEveryPileHandCardMarkerAndButton)
{
    const TableShown& row = GetParam();
    ComputerToMove();
    window.fake.ticker = false;
    s.gameOn = row.gameOn;
    s.turn = row.turn;
    s.cardInHand = row.cardInHand;
    if (row.stopped) {
        s.gameOn = 1;
        window.fake.answers = {true};
        rules.btnStopClick();
        ASSERT_FALSE(rules.TurnMarkerShown());
    }
    window.fake.Clear();

    rules.ShowTable();
    EXPECT_EQ(window.fake.log, row.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ShowTableTable,
    ::testing::Values(
        TableShown{"TipsuHoldsACard", 1, 0, 1, false,
                   {"ShowPiles", "ShowHandCard(0,4,0)", "ClearHandCard(1)", "ClearHandCard(2)", "ClearHandCard(3)",
                    "MoveTurnMarker(0)", "TurnMarker(on)", "Buttons(off)", "Ticker(on)"}},
        TableShown{"HumanHoldsNone", 1, HumanSeat, 0, false,
                   {"ShowPiles", "ClearHandCard(0)", "ClearHandCard(1)", "ClearHandCard(2)", "ClearHandCard(3)",
                    "MoveTurnMarker(3)", "TurnMarker(on)", "Buttons(on)"}},
        TableShown{"GameOver", 0, 1, 0, false,
                   {"ShowPiles", "ClearHandCard(0)", "ClearHandCard(1)", "ClearHandCard(2)", "ClearHandCard(3)",
                    "TurnMarker(on)", "Buttons(off)"}},
        TableShown{"StoppedWithACardInHand", 0, 0, 1, true,
                   {"ShowPiles", "ShowHandCard(0,4,0)", "ClearHandCard(1)", "ClearHandCard(2)", "ClearHandCard(3)",
                    "TurnMarker(off)", "Buttons(off)"}}),
    [](const ::testing::TestParamInfo<TableShown>& row) { return std::string(row.param.name); });

// A new game whose first draw fails to show: the rules show the marker all
// the same, and the recovery draws it with the human's card.
TEST_F(FailureTest, ANewGameWhoseDrawFailsStillShowsTheMarker)
{
    ComputerToMove();
    s.FillDeck();
    window.fake.answers = {true};
    rules.btnStopClick();
    ASSERT_FALSE(rules.TurnMarkerShown());
    window.op = "ShowHandCard";
    window.nth = 1;
    random.Push(std::vector<std::int32_t>(2 * ShuffleSwaps, 0));

    EXPECT_THROW(rules.btnNewClick(), std::bad_alloc);
    EXPECT_TRUE(rules.TurnMarkerShown());
    EXPECT_EQ(s.turn, HumanSeat);
    EXPECT_EQ(s.cardInHand, 1);

    window.op.clear();
    window.fake.Clear();
    rules.ShowTable();
    const auto& log = window.fake.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "TurnMarker(on)"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "ShowHandCard(3," + std::to_string(s.handCard) + ",0)"),
              log.end());
}

}  // namespace
}  // namespace tipsu::test
