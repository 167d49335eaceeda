// The computer opponents: the two decision tables and the timer tick.

#include "Opponent.h"
#include "RulesFixture.h"
#include "Texts.h"

#include <array>

namespace tipsu::test {
namespace {

using Tops = std::array<std::int32_t, 3>;  // top kind of each table pile, 0 for an empty pile

// Writes the three table piles straight into the state and leaves stocks, hand and turn alone, so
// callers set those themselves. {Lemons, 0, Plums} gives piles of 2, 0 and 2 cards, with a Bar
// under the lemon and under the plum.
void LayTops(TableState& s, const Tops& tops)
{
    for (std::int32_t pile = 0; pile < TablePileCount; ++pile) {
        // A different card underneath, so that only the top can decide.
        s.pileSize[pile] = tops[static_cast<std::size_t>(pile)] == 0 ? 0 : 2;
        // Bar lies under every kind but itself, and Cherries under a Bar, so a chooser that read
        // the lower card would see a different kind from the top.
        s.pileCards[pile][0] = tops[static_cast<std::size_t>(pile)] == Bar ? Cherries : Bar;
        s.pileCards[pile][1] = tops[static_cast<std::size_t>(pile)];
    }
}

// One placement decision: `script` feeds the generator and `calls` is what must have been asked of
// it. A choice that needs no chance has both empty.
struct PlacementRow {
    const char* name;
    Tops tops;
    std::int32_t card;
    std::int32_t drawn;
    Cards script;
    std::int32_t pile;
    Cards calls;  // the n of each Random(n), in order
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const PlacementRow& row, std::ostream* out) { *out << row.name; }

class PlacementTable : public ::testing::TestWithParam<PlacementRow> {};

// Checks the number and bounds of the draws as well as the pile, so a choice that reaches the
// right pile through an extra or differently bounded draw still fails.
TEST_P(PlacementTable, ChoosesThePileWithExactlyTheseRandomDraws)
{
    const PlacementRow& row = GetParam();
    TableState s;
    LayTops(s, row.tops);
    s.handCard = row.card;
    s.cardInHand = 1;
    s.drawnThisTurn = row.drawn;
    ScriptedRandom random;
    random.Push(row.script);
    EXPECT_EQ(ChoosePlacement(s, random), row.pile);
    EXPECT_EQ(random.calls, row.calls);
    EXPECT_TRUE(random.values.empty()) << "not every scripted value was drawn";
}

// With empty piles the choice is Random(3), repeated until it names an empty one: for {Lemons, 0,
// Lemons} the script 0, 2, 1 rejects two full piles and settles on 1. Completing a pair, or
// keeping one with the first or second card, needs no draw. A third card that does not match
// breaks the pair, Random(2) picking its lower or higher pile. Over three different tops, a card
// matching one of them goes to either of the other two, again by Random(2).
INSTANTIATE_TEST_SUITE_P(
    Opponent, PlacementTable,
    ::testing::Values(
        PlacementRow{"OneEmptyPileRetriesUntilItIsNamed", {Lemons, 0, Lemons}, Lemons, 1, {0, 2, 1}, 1, {3, 3, 3}},
        PlacementRow{"OneEmptyPileAtOnce", {0, Plums, Bells}, Bar, 2, {0}, 0, {3}},
        PlacementRow{"TwoEmptyPilesSkipTheFullOne", {0, Lemons, 0}, Lemons, 1, {1, 2}, 2, {3, 3}},
        PlacementRow{"TwoEmptyPilesEither", {0, Lemons, 0}, Plums, 1, {0}, 0, {3}},
        PlacementRow{"ThreeEmptyPiles", {0, 0, 0}, Bells, 1, {1}, 1, {3}},
        PlacementRow{"ThreeEqualTops", {Lemons, Lemons, Lemons}, Lemons, 2, {2}, 2, {3}},
        PlacementRow{"ThreeEqualTopsOtherCardThird", {Lemons, Lemons, Lemons}, Bells, 3, {0}, 0, {3}},
        PlacementRow{"PairCompleted", {Lemons, Lemons, Plums}, Lemons, 1, {}, 2, {}},
        PlacementRow{"PairCompletedWithThirdCard", {Lemons, Lemons, Plums}, Lemons, 3, {}, 2, {}},
        PlacementRow{"PairKeptFirstCard", {Lemons, Plums, Lemons}, Bells, 1, {}, 1, {}},
        PlacementRow{"PairKeptSecondCard", {Lemons, Plums, Lemons}, Bells, 2, {}, 1, {}},
        PlacementRow{"PairOn0And2BrokenByThirdCardPile0", {Lemons, Plums, Lemons}, Bells, 3, {0}, 0, {2}},
        PlacementRow{"PairOn0And2BrokenByThirdCardPile2", {Lemons, Plums, Lemons}, Bells, 3, {1}, 2, {2}},
        PlacementRow{"PairOn1And2BrokenPile1", {Plums, Lemons, Lemons}, Bells, 3, {0}, 1, {2}},
        PlacementRow{"PairOn1And2BrokenPile2", {Plums, Lemons, Lemons}, Bells, 3, {1}, 2, {2}},
        PlacementRow{"OddKindIsNoMatchPile0", {Lemons, Lemons, Plums}, Plums, 3, {0}, 0, {2}},
        PlacementRow{"OddKindIsNoMatchPile1", {Lemons, Lemons, Plums}, Plums, 3, {1}, 1, {2}},
        PlacementRow{"MatchT0GoesTo1", {Cherries, Lemons, Oranges}, Cherries, 1, {0}, 1, {2}},
        PlacementRow{"MatchT0GoesTo2", {Cherries, Lemons, Oranges}, Cherries, 1, {1}, 2, {2}},
        PlacementRow{"MatchT1GoesTo0", {Cherries, Lemons, Oranges}, Lemons, 2, {0}, 0, {2}},
        PlacementRow{"MatchT1GoesTo2", {Cherries, Lemons, Oranges}, Lemons, 3, {1}, 2, {2}},
        PlacementRow{"MatchT2GoesTo0", {Cherries, Lemons, Oranges}, Oranges, 1, {0}, 0, {2}},
        PlacementRow{"MatchT2GoesTo1", {Cherries, Lemons, Oranges}, Oranges, 1, {1}, 1, {2}},
        PlacementRow{"NoMatchAnyPile", {Cherries, Lemons, Oranges}, Bar, 1, {2}, 2, {3}}),
    [](const auto& row) { return std::string(row.param.name); });

// The rows above fix single draws; this one checks the spread. Of 4000 choices about 2000 should
// fall on each empty pile, with a standard deviation near 32, so the limit of 1800 leaves some six
// deviations of slack.
TEST(Placement, TwoEmptyPilesAreEquallyLikelyAndTheFullOneNeverChosen)
{
    TableState s;
    LayTops(s, {0, Lemons, 0});
    s.handCard = Lemons;
    s.cardInHand = 1;
    s.drawnThisTurn = 1;
    ClockRandom random(3);
    std::array<int, 3> chosen{};
    for (int i = 0; i < 4000; ++i)
        ++chosen[static_cast<std::size_t>(ChoosePlacement(s, random))];
    EXPECT_EQ(chosen[1], 0);
    EXPECT_GT(chosen[0], 1800);
    EXPECT_GT(chosen[2], 1800);
}

// The state of seat 1 after it has laid a card: `stock` is the size of its own stock, `drawn` and
// `won` its counters for this turn.
struct DrawOrPassRow {
    const char* name;
    std::int32_t stock;
    std::int32_t drawn;
    std::int32_t won;
    Tops tops;
    TurnMove move;
};

// The order of the conditions matters. The first five rows have tables that would otherwise call
// for a draw, an empty pile or equal tops, yet an empty stock, a third card drawn or a payout this
// turn makes the seat pass. Only after those does the table decide, and three different tops mean
// a pass.
TEST(DrawOrPass, FirstFittingRowDecides)
{
    const DrawOrPassRow rows[] = {
        {"empty stock with an empty table pile", 0, 1, 0, {0, Lemons, Plums}, TurnMove::Pass},
        {"empty stock with a pair", 0, 1, 0, {Lemons, Lemons, Plums}, TurnMove::Pass},
        {"three drawn with a pair", 4, 3, 0, {Lemons, Lemons, Plums}, TurnMove::Pass},
        {"after a payout with empty piles", 4, 1, 1, {0, 0, Plums}, TurnMove::Pass},
        {"after a payout with three equal tops", 4, 2, 1, {Lemons, Lemons, Lemons}, TurnMove::Pass},
        {"an empty table pile", 4, 1, 0, {Cherries, 0, Plums}, TurnMove::Draw},
        {"an empty table pile, two drawn", 4, 2, 0, {0, 0, 0}, TurnMove::Draw},
        {"pair on 0 and 1, two drawn", 4, 2, 0, {Lemons, Lemons, Plums}, TurnMove::Draw},
        {"pair on 0 and 2", 4, 1, 0, {Bar, Plums, Bar}, TurnMove::Draw},
        {"pair on 1 and 2", 4, 1, 0, {Plums, Bells, Bells}, TurnMove::Draw},
        {"three equal tops", 4, 1, 0, {Oranges, Oranges, Oranges}, TurnMove::Draw},
        {"three different tops, one drawn", 4, 1, 0, {Cherries, Lemons, Oranges}, TurnMove::Pass},
        {"three different tops, two drawn", 4, 2, 0, {Bar, Lemons, Oranges}, TurnMove::Pass},
    };
    for (const DrawOrPassRow& row : rows) {
        TableState s;
        LayTops(s, row.tops);
        s.turn = 1;
        s.pileSize[StockOf(1)] = row.stock;
        s.drawnThisTurn = row.drawn;
        s.wonThisTurn = row.won;
        EXPECT_EQ(ChooseDrawOrPass(s), row.move) << row.name;
    }
}

class TickTest : public RulesTest {
protected:
    void Stocks(std::int32_t count)
    {
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            FillStock(seat, count, Cherries);
    }
};

// Runs with and without a card in hand, since a tick would place in one case and draw or pass in
// the other. The log is not cleared between rounds, so the checks at the end cover all four ticks.
TEST_F(TickTest, DoesNothingInTheHumansTurnOrAfterTheGame)
{
    Stocks(5);
    LayTops(s, {Lemons, 0, Plums});
    for (std::int32_t inHand : {0, 1}) {
        MidTurn(HumanSeat, Lemons);
        s.cardInHand = inHand;
        rules.DoThings();
        MidTurn(1, Lemons);
        s.cardInHand = inHand;
        s.gameOn = 0;
        const TableState before = s;
        rules.DoThings();
        EXPECT_EQ(s, before);
    }
    EXPECT_TRUE(window.log.empty());
    EXPECT_TRUE(random.calls.empty());
}

// The lemon goes on pile 2 and completes three equal tops without a random draw. The exact log
// matters: the timer starts again only after the message and the redraw, so no tick can arrive
// while the message is up.
TEST_F(TickTest, StopsTheTimerAroundAPlacementAndItsMessages)
{
    Stocks(5);
    LayTops(s, {Lemons, Lemons, Plums});
    MidTurn(1, Lemons);
    window.ticker = true;
    rules.DoThings();
    EXPECT_EQ(window.Operations(), (Log{"Ticker(off)", "ClearHandCard(1)", "ShowPile(2,1)", Msg(texts::Payout[Lemons]),
                               "ShowPiles", "Ticker(on)"}));
    EXPECT_EQ(s.wonThisTurn, 1);

    // The next tick passes although a pair shows on the table.
    window.Clear();
    // The payout set wonThisTurn, which outranks the pair when the seat chooses between drawing
    // and passing.
    rules.DoThings();
    EXPECT_EQ(s.turn, 2);
    EXPECT_EQ(window.log.front(), "Ticker(off)");
    EXPECT_TRUE(window.Messages().empty());
}

// Two table piles are empty, which would mean a draw if seat 2 had any stock left; the turn goes
// on to seat 3, the human.
TEST_F(TickTest, AComputerWithAnEmptyStockPassesAtOnce)
{
    Stocks(5);
    SetStock(2, {});
    LayTops(s, {0, Lemons, 0});
    Placed(2, 1);
    rules.DoThings();
    EXPECT_EQ(s.turn, HumanSeat);
    EXPECT_TRUE(window.Messages().empty());
}

// The longest turn, one move a tick: place, draw, place, draw, place, pass.
TEST_F(TickTest, AWholeTurnOneMoveATick)
{
    LayTops(s, {Lemons, Lemons, Plums});
    // Stocks are listed bottom first, so seat 0 draws Oranges, then Cherries, and keeps the Bar.
    SetStock(0, {Bar, Cherries, Oranges});
    SetStock(1, {Bells, Bells});
    FillStock(2, 5);
    FillStock(3, 5);
    MidTurn(0, Bells);
    // One value is enough: the first two placements keep the pair and ask for nothing, and only
    // the third calls Random(2), where 1 picks pile 1, the higher of the pair.
    random.Push({1});
    window.ticker = true;

    // Piles 3 and 4 are the stocks of seats 0 and 1, and the last number of ShowHandCard counts
    // the cards drawn earlier in the turn. Draw ticks leave the timer running; placements and the
    // pass stop it and start it again. The pass also draws the next seat's first card, Bells (5).
    const Log ticks[] = {
        {"Ticker(off)", "ClearHandCard(0)", "ShowPile(2,1)", "Ticker(on)"},  // keeps the pair
        {"ShowPile(3,0)", "ShowHandCard(0,3,1)"},
        {"Ticker(off)", "ClearHandCard(0)", "ShowPile(2,1)", "Ticker(on)"},
        {"ShowPile(3,0)", "ShowHandCard(0,1,2)"},
        {"Ticker(off)", "ClearHandCard(0)", "ShowPile(1,1)", "Ticker(on)"},  // the third card breaks it
        {"Ticker(off)", "Buttons(off)", "MoveTurnMarker(1)", "ShowPile(4,0)", "ShowHandCard(1,5,0)", "Ticker(on)"},
    };
    for (std::size_t i = 0; i < std::size(ticks); ++i) {
        // Each tick is compared with its own row, so the log must start empty every time.
        window.Clear();
        rules.DoThings();
        EXPECT_EQ(window.Operations(), ticks[i]) << "tick " << i + 1;
    }
    // Oranges covered the Bells on pile 2 and Cherries broke the pair on pile 1, leaving three
    // different tops.
    EXPECT_EQ((Cards{s.Top(0), s.Top(1), s.Top(2)}), (Cards{Lemons, Cherries, Oranges}));
    EXPECT_EQ(random.calls, Cards{2});
    EXPECT_EQ(s.turn, 1);
    EXPECT_EQ(Stock(0), Cards{Bar});
}

}  // namespace
}  // namespace tipsu::test
