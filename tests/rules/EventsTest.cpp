// What the rules tell the window of play, move by move: the events a window
// puts into words. Each row lays a table, makes one move and compares the
// whole list of events, in order.

#include "RulesFixture.h"

#include <functional>
#include <new>
#include <ostream>
#include <vector>

namespace tipsu {

// Plays single moves on prepared tables and compares the events the window was told with an
// expected list, order included. Each row holds a function that lays the table and makes the move,
// and the shared test body runs it on a fresh fixture. Small builders write the expected events,
// and the printers make failures readable. A separate test makes a message box throw during a
// payout and checks that the placement is undone and that this is told too.
inline void PrintTo(const PlayEvent& e, std::ostream* out)
{
    // Indexed by the kind's numeric value, so the names must stay in the order of PlayEventKind
    // and a new kind needs its name at the same place.
    static const char* const names[] = {"Dealt", "TurnBegins", "Draw",   "Lay",    "TakenBack",
                                        "Pass",  "Payout",     "Bankrupt", "Winner", "Stopped"};
    *out << names[static_cast<int>(e.kind)] << "(seat " << e.seat << ", card " << e.card << ", pile " << e.pile
         << ", ordinal " << e.ordinal << ")";
}

}  // namespace tipsu

namespace tipsu::test {
namespace {

using K = PlayEventKind;
using Events = std::vector<PlayEvent>;

// For events without a pile or an ordinal, which both stay -1; card 0 stands for no card, as in a
// pass.
PlayEvent Of(K kind, std::int32_t seat, std::int32_t card = 0) { return {kind, seat, card, -1, -1}; }
// The ordinal counts a turn's draws from 0, so a second draw has 1.
PlayEvent Drew(std::int32_t seat, std::int32_t card, std::int32_t ordinal) { return {K::Draw, seat, card, -1, ordinal}; }
PlayEvent Laid(std::int32_t seat, std::int32_t card, std::int32_t pile) { return {K::Lay, seat, card, pile, -1}; }

// Declared ahead because the two types need each other: the fixture takes the row as its
// parameter, and the row's function takes the fixture.
struct EventRow;

// The using lines make the fixture's members public, since the rows' lambdas stand outside the
// class and could not reach protected ones.
class EventsTest : public RulesTest, public ::testing::WithParamInterface<EventRow> {
public:
    using RulesTest::FillStock;
    using RulesTest::MidTurn;
    using RulesTest::Placed;
    using RulesTest::random;
    using RulesTest::rules;
    using RulesTest::s;
    using RulesTest::SetPile;
    using RulesTest::SetStock;

    // Three table piles of two different kinds each, and every stock two cards.
    void PlainTable()
    {
        // The last card listed is the top, so the tops are Cherries, Lemons and Oranges. With
        // three different tops, no single lay can make three equal.
        SetPile(0, {Plums, Cherries});
        SetPile(1, {Bells, Lemons});
        SetPile(2, {Bar, Oranges});
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            SetStock(seat, {Lemons, Bells});
    }
};

// The move is a function because each one needs its own table and its own call; the fixture is
// handed in when the test runs.
struct EventRow {
    const char* name;
    // Lays the table and makes the move.
    std::function<void(EventsTest&)> play;
    Events told;
};

void PrintTo(const EventRow& row, std::ostream* out) { *out << row.name; }

TEST_P(EventsTest, AreToldInTheOrderTheyHappen)
{
    const EventRow& row = GetParam();
    // Only the stop row asks a yes/no question; in the others the answer lies unused.
    window.answers = {true};
    row.play(*this);
    // The whole list is compared, so an extra event fails as well, and an empty list means that
    // nothing may be told.
    EXPECT_EQ(window.events, row.told);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, EventsTest,
    ::testing::Values(
        EventRow{"a second draw",
                 [](EventsTest& game) {
                     game.PlainTable();
                     game.Placed(HumanSeat);
                     game.rules.Paina();
                 },
                 {Drew(HumanSeat, Bells, 1)}},
        EventRow{"a lay without payout",
                 [](EventsTest& game) {
                     game.PlainTable();
                     game.MidTurn(1, Plums);
                     game.rules.PlaceCard(2);
                 },
                 {Laid(1, Plums, 2)}},
        EventRow{"a refused lay tells nothing",
                 [](EventsTest& game) {
                     game.PlainTable();
                     // With pile 1 empty, the human's lay on the occupied pile 0 is refused.
                     game.SetPile(1, {});
                     game.MidTurn(HumanSeat, Plums);
                     game.rules.PlaceCard(0);
                 },
                 {}},
        EventRow{"a pass: the pass, the next turn and its first draw",
                 [](EventsTest& game) {
                     // The turn passes from seat 3 round to seat 0, whose stock has Bells on top.
                     game.PlainTable();
                     game.Placed(HumanSeat);
                     game.rules.btnPassClick();
                 },
                 {Of(K::Pass, HumanSeat), Of(K::TurnBegins, 0), Drew(0, Bells, 0)}},
        EventRow{"a pass skips a bankrupt seat",
                 [](EventsTest& game) {
                     game.PlainTable();
                     // Seat 0 has no cards, so the turn goes straight to seat 1 and no event names
                     // seat 0.
                     game.SetStock(0, {});
                     game.Placed(HumanSeat);
                     game.rules.btnPassClick();
                 },
                 {Of(K::Pass, HumanSeat), Of(K::TurnBegins, 1), Drew(1, Bells, 0)}},
        EventRow{"a payout: the lay, then who won what",
                 [](EventsTest& game) {
                     game.PlainTable();
                     // With Lemons on piles 0 and 1, a third on pile 2 pays out. Five cards for
                     // each giver keep any of them from going bankrupt and adding an event.
                     game.SetPile(0, {Lemons});
                     game.SetPile(1, {Lemons});
                     for (std::int32_t seat : {0, 1, 3})
                         game.FillStock(seat, 5);
                     game.MidTurn(2, Lemons);
                     game.rules.PlaceCard(2);
                 },
                 {Laid(2, Lemons, 2), Of(K::Payout, 2, Lemons)}},
        EventRow{"a payout that bankrupts a giver",
                 [](EventsTest& game) {
                     game.PlainTable();
                     game.SetPile(0, {Cherries});
                     game.SetPile(1, {Cherries});
                     // One card is all that seat 0 has to give, while seats 1 and 2 keep some of
                     // their five, so a single bankruptcy follows the payout.
                     game.FillStock(0, 1);
                     game.FillStock(1, 5);
                     game.FillStock(2, 5);
                     game.MidTurn(HumanSeat, Cherries);
                     game.rules.PlaceCard(2);
                 },
                 {Laid(HumanSeat, Cherries, 2), Of(K::Payout, HumanSeat, Cherries), Of(K::Bankrupt, 0)}},
        EventRow{"the last card laid: bankrupt",
                 [](EventsTest& game) {
                     game.PlainTable();
                     // The Plums in hand are seat 1's last card, and laying them wins nothing
                     // back.
                     game.SetStock(1, {});
                     game.MidTurn(1, Plums);
                     game.rules.PlaceCard(0);
                 },
                 {Laid(1, Plums, 0), Of(K::Bankrupt, 1)}},
        EventRow{"a payout that leaves one seat with cards: the winner",
                 [](EventsTest& game) {
                     game.PlainTable();
                     game.SetPile(0, {Cherries});
                     game.SetPile(1, {Cherries});
                     // The payout takes the only card of all three givers. They go bankrupt in
                     // seat order, and the winner is told last.
                     for (std::int32_t seat : {1, 2, 3})
                         game.FillStock(seat, 1);
                     game.MidTurn(0, Cherries);
                     game.rules.PlaceCard(2);
                 },
                 {Laid(0, Cherries, 2), Of(K::Payout, 0, Cherries), Of(K::Bankrupt, 1), Of(K::Bankrupt, 2),
                  Of(K::Bankrupt, HumanSeat), Of(K::Winner, 0)}},
        EventRow{"a stop answered Yes",
                 [](EventsTest& game) {
                     game.PlainTable();
                     game.MidTurn(1, Plums);
                     game.rules.btnStopClick();
                 },
                 {Of(K::Stopped, 1)}},
        EventRow{"a new deal: the deal, the human's turn and first draw",
                 [](EventsTest& game) {
                     game.s.FillDeck();
                     // Zeros for both positions of every swap exchange position 0 with itself. The
                     // deck stays sorted, so the human draws Cherries from position 3.
                     game.random.Push(std::vector<std::int32_t>(2 * ShuffleSwaps, 0));
                     game.rules.NewDeal();
                 },
                 {Of(K::Dealt, HumanSeat), Of(K::TurnBegins, HumanSeat), Drew(HumanSeat, Cherries, 0)}}));

// The recording window with its n-th message box failing.
class FailingBoxWindow final : public headless::RecordingWindow {
public:
    // Counts down with each box: 1 fails the first, and the boxes after the failing one work
    // again.
    int failAt = 1;
    void ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat) override
    {
        // Throws before the box is recorded, as if it had never been shown.
        if (--failAt == 0)
            throw std::bad_alloc();
        RecordingWindow::ShowMessage(text, kind, seat);
    }
};

// A placement whose payout box fails is taken back: the events say so, and
// the card they name is the one in hand again.
TEST(PlacementEvents, APlacementTakenBackIsTold)
{
    FailingBoxWindow window;
    ScriptedRandom random;
    Rules rules{window, random};
    TableState& t = rules.State();
    // Seat 0's Lemons on pile 2 will make three equal and so bring up the payout box, which fails.
    LayPile(t, 0, {Lemons});
    LayPile(t, 1, {Lemons});
    LayPile(t, 2, {Plums});
    for (std::int32_t seat = 0; seat < SeatCount; ++seat)
        LayPile(t, StockOf(seat), {Bells, Bells});
    t.gameOn = 1;
    t.turn = 0;
    t.handCard = Lemons;
    t.cardInHand = 1;
    t.drawnThisTurn = 1;

    EXPECT_THROW(rules.PlaceCard(2), std::bad_alloc);
    // Events already told are not withdrawn; TakenBack follows them and names the card and the
    // pile it left.
    EXPECT_EQ(window.events,
              (Events{Laid(0, Lemons, 2), Of(K::Payout, 0, Lemons), PlayEvent{K::TakenBack, 0, Lemons, 2, -1}}));
    EXPECT_EQ(t.cardInHand, 1);
    // Only the Plums are left on the pile.
    EXPECT_EQ(t.pileSize[2], 1);
}

}  // namespace
}  // namespace tipsu::test
