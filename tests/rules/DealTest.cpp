// The pile operations, the deck, the random source and the deal.

#include "RulesFixture.h"

#include <algorithm>
#include <array>
#include <random>
#include <set>

namespace tipsu::test {
namespace {

TEST(PileOperations, PutUnderTakeTopAndPutOnTop)
{
    TableState s;
    EXPECT_EQ(s.TakeTop(3), NoCard);
    EXPECT_EQ(s.pileSize[3], 0);

    s.PutUnder(3, Bells);  // on an empty pile: both top and bottom
    ASSERT_EQ(s.pileSize[3], 1);
    EXPECT_EQ(s.Top(3), Bells);
    EXPECT_EQ(s.pileCards[3][0], Bells);

    s.PutUnder(3, Plums);  // goes to the bottom, the top stays
    s.PutOnTop(3, Lemons);
    ASSERT_EQ(s.pileSize[3], 3);
    EXPECT_EQ((Cards{s.pileCards[3][0], s.pileCards[3][1], s.pileCards[3][2]}), (Cards{Plums, Bells, Lemons}));

    EXPECT_EQ(s.TakeTop(3), Lemons);
    EXPECT_EQ(s.TakeTop(3), Bells);
    EXPECT_EQ(s.TakeTop(3), Plums);
    EXPECT_EQ(s.TakeTop(3), NoCard);
    EXPECT_EQ(s.pileSize[3], 0);
}

TEST(Deck, FillDeckLaysTheKindsOutInOrder)
{
    TableState s;
    s.FillDeck();
    // First and last position of each kind.
    const std::array<std::array<int, 3>, 6> runs{{{0, 13, 1}, {14, 25, 2}, {26, 35, 3}, {36, 43, 4}, {44, 49, 5},
                                                 {50, 53, 6}}};
    for (const auto& [first, last, kind] : runs)
        for (int i = first; i <= last; ++i)
            EXPECT_EQ(s.deck[i], kind) << "position " << i;
}

// The 32-bit engine must be std::mt19937 exactly, only faster.
TEST(ClockRandomSource, DrawsWhatStdMt19937Draws)
{
    ClockRandom ours(12345u);
    std::mt19937 reference(12345u);
    for (std::int32_t i = 0; i < 20000; ++i) {
        const std::int32_t n = 1 + i % 60;
        std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
        ASSERT_EQ(ours.Random(n), pick(reference)) << "draw " << i;
    }
}

TEST(ClockRandomSource, StaysInRangeAndGivesZeroForNoChoice)
{
    ClockRandom random(7);
    EXPECT_EQ(random.Random(0), 0);
    EXPECT_EQ(random.Random(1), 0);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t value = random.Random(54);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 54);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 54u);
}

class DealTest : public RulesTest {};

// Which seat's stock a dealt deck position goes to.
constexpr std::int32_t SeatOfPosition(std::int32_t i) { return i % SeatCount; }

TEST_F(DealTest, DealsTableStocksAndTheFirstDrawFromTheShuffledDeck)
{
    s.FillDeck();
    // A few swaps so that the positions that matter hold telling cards.
    random.Push(ShuffleScript({{0, 53}, {1, 50}, {3, 44}, {4, 36}, {6, 26}, {7, 49}}));
    rules.NewDeal();

    EXPECT_TRUE(random.values.empty());
    EXPECT_EQ(random.calls, std::vector<std::int32_t>(2 * ShuffleSwaps, DeckSize));

    const std::int32_t* d = s.deck;
    EXPECT_EQ(d[0], Bar);
    EXPECT_EQ(d[53], Cherries);
    for (std::int32_t pile = 0; pile < TablePileCount; ++pile)
        EXPECT_EQ(Pile(pile), Cards{d[pile]});

    // Each stock holds its dealt cards with the first dealt on top.
    for (std::int32_t seat = 0; seat < SeatCount; ++seat) {
        Cards expected;
        for (std::int32_t i = DeckSize - 1; i >= TablePileCount; --i)
            if (SeatOfPosition(i) == seat)
                expected.push_back(d[i]);
        if (seat == HumanSeat)
            expected.pop_back();  // the first draw took the top card
        EXPECT_EQ(Stock(seat), expected) << "seat " << seat;
    }
    EXPECT_EQ((Cards{s.StockSize(0), s.StockSize(1), s.StockSize(2), s.StockSize(3)}), (Cards{13, 13, 12, 12}));
    EXPECT_EQ(s.Top(StockOf(0)), d[4]);
    EXPECT_EQ(s.pileCards[StockOf(0)][0], d[52]);
    EXPECT_EQ(s.Top(StockOf(2)), d[6]);
    EXPECT_EQ(s.pileCards[StockOf(2)][0], d[50]);
    EXPECT_EQ(s.Top(StockOf(3)), d[7]);

    EXPECT_EQ(s.handCard, d[3]);
    EXPECT_EQ(s.handCard, Bells);
    EXPECT_EQ(s.turn, HumanSeat);
    EXPECT_EQ(s.drawnThisTurn, 1);
    EXPECT_EQ(s.cardInHand, 1);
    EXPECT_EQ(s.wonThisTurn, 0);
    EXPECT_EQ(s.gameOn, 1);
    // No buttons, no timer, no turn-marker visibility: the callers see to those.
    EXPECT_EQ(window.Operations(), (Log{"ShowPiles", "MoveTurnMarker(3)", "ShowPile(6,0)", "ShowHandCard(3,5,0)"}));
}

TEST_F(DealTest, ANewDealShufflesOnFromTheLastOrderAndDropsTheOldTable)
{
    s.FillDeck();
    random.Push(ShuffleScript({{0, 53}}));
    rules.NewDeal();
    // Mess the table up as a game would, card in hand included.
    s.PutUnder(StockOf(1), s.TakeTop(StockOf(0)));
    s.PutOnTop(0, s.handCard);
    s.wonThisTurn = 2;
    s.turn = 1;

    random.Push(ShuffleScript());  // swaps nothing
    rules.NewDeal();
    EXPECT_EQ(s.deck[0], Bar) << "the deck was sorted again";
    EXPECT_EQ(s.deck[53], Cherries);
    EXPECT_EQ((Cards{s.pileSize[0], s.pileSize[1], s.pileSize[2]}), (Cards{1, 1, 1}));
    EXPECT_EQ((Cards{s.StockSize(0), s.StockSize(1), s.StockSize(2), s.StockSize(3)}), (Cards{13, 13, 12, 12}));
    EXPECT_EQ(s.turn, HumanSeat);
    EXPECT_EQ(s.wonThisTurn, 0);
}

TEST_F(DealTest, ThreeEqualTableCardsFromTheDealPayNothing)
{
    s.FillDeck();
    random.Push(ShuffleScript({{0, 50}, {1, 51}, {2, 52}}));
    rules.NewDeal();
    EXPECT_EQ((Cards{s.Top(0), s.Top(1), s.Top(2)}), (Cards{Bar, Bar, Bar}));
    EXPECT_TRUE(window.Messages().empty());
    EXPECT_EQ(s.StockSize(HumanSeat), 12);
}

// A fixed seed gives a fixed deal. The expected order was recorded once from
// this generator (the Mersenne twister with libstdc++'s uniform distribution);
// a change here means that the same seed no longer replays the same games.
TEST(KnownDeal, FixedSeedGivesTheRecordedDeck)
{
    FakeWindow window;
    ClockRandom random(20240601u);
    Rules rules(window, random);
    rules.StartFirstGame();
    const std::array<std::int32_t, DeckSize> recorded{
        1, 3, 2, 1, 5, 2, 1, 3, 5, 3, 4, 3, 2, 2, 6, 4, 1, 4,
        4, 6, 2, 6, 1, 1, 4, 3, 5, 1, 3, 3, 1, 2, 2, 4, 2, 2,
        3, 6, 1, 2, 2, 5, 4, 1, 4, 3, 1, 1, 5, 1, 1, 2, 3, 5,
    };
    EXPECT_TRUE(std::equal(recorded.begin(), recorded.end(), rules.State().deck)) << DescribeTable(rules.State());
    EXPECT_EQ(rules.State().handCard, recorded[3]);
}

}  // namespace
}  // namespace tipsu::test
