// Three of a kind, the six payouts, bankruptcy and the winner.

#include "RulesFixture.h"
#include "Texts.h"

#include <array>

namespace tipsu::test {
namespace {

// Lays tables out by hand, makes a call on the rules and compares both the table and what the
// window recorded. Several tests place a card that completes three matching tops, so the whole
// chain runs: the placement, the payout message, the moved cards, the bankruptcy notices and the
// winner. Further tests place a card that pays nothing, call EveryoneGives, TakeTablePiles or
// CheckWinner directly, or sort a bare table's piles. The log fixes the order of events, and the
// pile sizes saved at each message tell which cards had moved by then.
std::string Bankrupt(std::int32_t seat)
{
    return seat == HumanSeat ? std::string(texts::HumanBankrupt)
                             : texts::FillName(texts::SeatBankrupt, OpponentNames[static_cast<std::size_t>(seat)]);
}
// The human's sentence has no name to fill in, so the human is tested first and OpponentNames is
// indexed only for the other seats.
std::string Won(std::int32_t seat)
{
    return seat == HumanSeat ? std::string(texts::HumanWon) : texts::FillName(texts::SeatWon, OpponentNames[static_cast<std::size_t>(seat)]);
}

class PayoutTest : public RulesTest {
protected:
    // The window needs the table to note its pile sizes as each message opens; the sizesAtMessage
    // checks below rest on this.
    void SetUp() override { window.watched = &s; }
};

// One row for a card of this kind placed by seat 1 on pile 2, making three of a kind.
struct Payout {
    std::int32_t kind;
    std::int32_t receiverStock;          // after the payout; it held 4
    std::array<std::int32_t, 3> table;   // table pile sizes after the payout
};

TEST_F(PayoutTest, EachKindPaysItsOwnPayout)
{
    // Cherries, lemons and oranges bring 2, 3 or 4 cards from each of three givers, so cherries
    // make 4 + 3 * 2 = 10 and the table keeps its 3, 5 and 2 cards. Plums take the largest pile
    // (5), bells the two largest (5 + 3), and the bar all 3 + 5 + 2 = 10.
    const Payout payouts[] = {
        {Cherries, 4 + 3 * 2, {3, 5, 2}}, {Lemons, 4 + 3 * 3, {3, 5, 2}}, {Oranges, 4 + 3 * 4, {3, 5, 2}},
        {Plums, 4 + 5, {3, 0, 2}},        {Bells, 4 + 5 + 3, {0, 0, 2}}, {Bar, 4 + 10, {0, 0, 0}},
    };
    for (const Payout& p : payouts) {
        // The filler must differ from the winning kind, or the check that the winning card went to
        // the bottom of its pile would prove nothing.
        const std::int32_t other = p.kind == Bar ? Plums : Bar;
        SetPile(0, {other, other, p.kind});
        SetPile(1, {other, other, other, other, p.kind});
        // With the placed card this pile holds 2, so the sizes are 3, 5 and 2 and no tie affects
        // which piles are taken.
        SetPile(2, {other});
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            FillStock(seat, 6, other);
        // The receiver gets 4 cards in place of 6. The givers' 6 exceed the largest gift of 4, so
        // nobody goes bankrupt and no notice enters the log.
        FillStock(1, 4, other);
        MidTurn(1, p.kind, 2);
        window.Clear();

        rules.PlaceCard(2);
        // The three giving kinds are numbered 1 to 3 and ask for one card more than their number;
        // the others take from the table, so the givers keep all 6.
        const std::int32_t given = p.kind <= Oranges ? p.kind + 1 : 0;
        EXPECT_EQ(window.log, (Log{"ClearHandCard(1)", "ShowPile(2,1)", Msg(texts::Payout[p.kind]), "ShowPiles"}))
            << "kind " << p.kind;
        // The message is open before any card moves.
        ASSERT_EQ(window.sizesAtMessage.size(), 1u);
        EXPECT_EQ(window.sizesAtMessage[0][StockOf(1)], 4) << "kind " << p.kind;
        // Two cards here mean the placed card is already on its pile when the message opens.
        EXPECT_EQ(window.sizesAtMessage[0][2], 2) << "kind " << p.kind;

        EXPECT_EQ(s.StockSize(1), p.receiverStock) << "kind " << p.kind;
        for (std::int32_t seat : {0, 2, 3})
            EXPECT_EQ(s.StockSize(seat), 6 - given) << "kind " << p.kind << " seat " << seat;
        for (std::int32_t pile = 0; pile < TablePileCount; ++pile) {
            ASSERT_EQ(s.pileSize[pile], p.table[static_cast<std::size_t>(pile)]) << "kind " << p.kind << " pile " << pile;
            // A pile that was taken has no bottom card to look at.
            if (s.pileSize[pile] > 0) {
                EXPECT_EQ(s.pileCards[pile][0], p.kind) << "the winning card did not turn to the bottom";
            }
        }
        // A payout marks the turn as won but neither ends the turn nor, with several stocks left,
        // the game.
        EXPECT_EQ(s.wonThisTurn, 1);
        EXPECT_EQ(s.gameOn, 1);
        EXPECT_EQ(s.turn, 1);
    }
}

TEST_F(PayoutTest, LemonsTakeThreeFromEachGiverInSeatOrderAndWarnBeforeTheLastCard)
{
    // Each table pile ends with two cards, the lemon on top, so turning the top to the bottom
    // simply swaps them.
    SetPile(0, {Plums, Lemons});
    SetPile(1, {Bells, Lemons});
    SetPile(2, {Bar});
    // The last entry is the top, so the three cards given are Bells, Lemons and Oranges, in that
    // order.
    SetStock(0, {Cherries, Cherries, Cherries, Cherries, Cherries, Cherries, Cherries, Oranges, Lemons, Bells});
    SetStock(1, {});  // placed its last card; the payout saves it
    SetStock(2, {Bar});
    SetStock(3, {Cherries, Cherries, Plums, Plums, Lemons});
    MidTurn(1, Lemons);

    rules.PlaceCard(2);
    EXPECT_EQ(window.Messages(), (Log{std::string(texts::Payout[Lemons]), "Gunhilde meni vararikkoon!"}));
    // The number beside each kind is the seat concerned: seat 1 for the payout, seat 2 for the
    // bankruptcy. Seat 1 gets no notice of its own although its stock was empty.
    EXPECT_EQ(window.shown, (std::vector<headless::RecordingWindow::Shown>{{MessageKind::Payout, 1},
                                                                          {MessageKind::Bankrupt, 2}}));
    // At the notice Gunhilde still holds her card and Rontti has only Tipsu's three.
    ASSERT_EQ(window.sizesAtMessage.size(), 2u);
    EXPECT_EQ(window.sizesAtMessage[1][StockOf(2)], 1);
    EXPECT_EQ(window.sizesAtMessage[1][StockOf(1)], 3);

    // Taken Bells, Lemons, Oranges from Tipsu, Bar from Gunhilde, Lemons,
    // Plums, Plums from the human, each put under the last.
    EXPECT_EQ(Stock(1), (Cards{Plums, Plums, Lemons, Bar, Oranges, Lemons, Bells}));
    EXPECT_EQ(s.StockSize(0), 7);
    EXPECT_EQ(s.StockSize(2), 0);
    EXPECT_EQ(Stock(3), (Cards{Cherries, Cherries}));
    EXPECT_EQ(Pile(0), (Cards{Lemons, Plums}));
    EXPECT_EQ(Pile(1), (Cards{Lemons, Bells}));
    EXPECT_EQ(Pile(2), (Cards{Lemons, Bar}));
    // Gunhilde is out, but three seats still hold cards.
    EXPECT_EQ(s.gameOn, 1);
    EXPECT_EQ(s.wonThisTurn, 1);
}

// One call of EveryoneGives: each seat but the receiver is asked for n cards. The messages are
// listed in the order they must appear.
struct Givers {
    const char* name;
    std::int32_t n;
    std::int32_t receiver;
    std::array<std::int32_t, 4> stocks;
    Log messages;
    std::array<std::int32_t, 4> stocksAfter;
};

TEST_F(PayoutTest, AGiverGivesWhatItHasAndIsWarnedOnceJustBeforeItsLastCard)
{
    // In "fewer than n", seats 0 and 1 give 4 each and seat 3 its only 2, so the receiver ends
    // with 5 + 10. In "already empty", seat 1 gives nothing and gets no notice, since it loses no
    // last card now.
    const Givers cases[] = {
        {"exactly n", 3, 1, {3, 5, 5, 5}, {Bankrupt(0)}, {0, 5 + 9, 2, 2}},
        {"fewer than n", 4, 2, {5, 5, 5, 2}, {Bankrupt(3)}, {1, 1, 5 + 10, 0}},
        {"already empty", 2, 0, {5, 0, 4, 4}, {}, {5 + 4, 0, 2, 2}},
        {"the human with one card", 3, 0, {5, 4, 4, 1}, {Bankrupt(3)}, {5 + 7, 1, 1, 0}},
        {"two go bankrupt", 2, 3, {4, 1, 2, 5}, {Bankrupt(1), Bankrupt(2)}, {2, 0, 0, 5 + 5}},
    };
    for (const Givers& c : cases) {
        for (std::int32_t pile = 0; pile < TablePileCount; ++pile)
            SetPile(pile, {Bells, Plums});
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            FillStock(seat, c.stocks[static_cast<std::size_t>(seat)]);
        // No card is placed here, so the game and the turn are set by hand instead of through
        // MidTurn.
        s.gameOn = 1;
        s.turn = c.receiver;
        window.Clear();

        rules.EveryoneGives(c.n, c.receiver);
        EXPECT_EQ(window.Messages(), c.messages) << c.name;
        // A wrong message list above does not stop the test, so the loop is bounded by both lists.
        for (std::size_t i = 0; i < c.messages.size() && i < window.sizesAtMessage.size(); ++i)
            for (std::int32_t seat = 0; seat < SeatCount; ++seat)
                if (c.messages[i] == Bankrupt(seat)) {
                    // The notice text tells whose bankruptcy it is; that seat must still hold
                    // exactly its last card.
                    EXPECT_EQ(window.sizesAtMessage[i][static_cast<std::size_t>(StockOf(seat))], 1) << c.name;
                }
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            EXPECT_EQ(s.StockSize(seat), c.stocksAfter[static_cast<std::size_t>(seat)]) << c.name << " seat " << seat;
        EXPECT_EQ(window.log.back(), "ShowPiles") << c.name;
        // Each row leaves at least two seats with cards, so there is no winner.
        EXPECT_EQ(s.gameOn, 1) << c.name;
    }
}

// One placement and the notices it leads to, shared by the two tests that follow. The payout
// message is not listed.
struct Ending {
    const char* name;
    std::int32_t mover;
    std::int32_t kind;
    std::array<std::int32_t, 4> stocks;  // the mover's own included
    Log messages;
};

TEST_F(PayoutTest, AWinnerFoundInsideAPayoutIsTheLastThingShown)
{
    // A win needs every other stock emptied. In the first row cherries ask for 2 each: seat 0
    // gives 1, seat 1 gives 2 and seat 2 has none, so two notices come before the win. In the
    // other rows the receiver's own stock starts at 0 and the gifts alone make it the winner.
    const Ending cases[] = {
        {"the human wins", HumanSeat, Cherries, {1, 2, 0, 3}, {Bankrupt(0), Bankrupt(1), Won(3)}},
        {"a computer wins", 2, Oranges, {1, 0, 0, 3}, {Bankrupt(0), Bankrupt(3), Won(2)}},
        {"the receiver had no cards left", 0, Lemons, {0, 0, 0, 2}, {Bankrupt(3), Won(0)}},
    };
    for (const Ending& c : cases) {
        SetPile(0, {c.kind});
        SetPile(1, {c.kind});
        SetPile(2, {Bar, Bells});
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            FillStock(seat, c.stocks[static_cast<std::size_t>(seat)]);
        MidTurn(c.mover, c.kind, 2);
        window.Clear();

        rules.PlaceCard(2);
        Log expected{"ClearHandCard(" + std::to_string(c.mover) + ")", "ShowPile(2,1)", Msg(texts::Payout[c.kind])};
        // The last message is the win, held back because the piles are redrawn between the final
        // bankruptcy and the winner's box.
        for (std::size_t i = 0; i + 1 < c.messages.size(); ++i)
            expected.push_back(Msg(c.messages[i]));
        expected.push_back("ShowPiles");
        expected.push_back(Msg(c.messages.back()));
        expected.push_back("Buttons(off)");
        EXPECT_EQ(window.log, expected) << c.name;
        // One more than the row lists, for the payout message. The stop on failure also keeps
        // front and back from reading an empty list.
        ASSERT_EQ(window.shown.size(), c.messages.size() + 1) << c.name;
        EXPECT_EQ(window.shown.front(), (headless::RecordingWindow::Shown{MessageKind::Payout, c.mover})) << c.name;
        EXPECT_EQ(window.shown.back(), (headless::RecordingWindow::Shown{MessageKind::Winner, c.mover})) << c.name;
        EXPECT_EQ(s.gameOn, 0) << c.name;
        EXPECT_EQ(s.wonThisTurn, 1) << c.name;
    }
}

TEST_F(PayoutTest, TheLastCardOfAStockPlacedWithoutPayoutIsABankruptcyAndMayEndTheGame)
{
    // The mover's stock is 0 because the card in hand was its last. When one other seat holds
    // cards, that seat wins and not the mover.
    const Ending cases[] = {
        {"the human, three others hold cards", HumanSeat, Bells, {2, 2, 2, 0}, {Bankrupt(3)}},
        {"Tipsu, only Rontti holds cards", 0, Bells, {0, 4, 0, 0}, {Bankrupt(0), Won(1)}},
        {"Gunhilde, only the human holds cards", 2, Bells, {0, 0, 0, 4}, {Bankrupt(2), Won(3)}},
    };
    for (const Ending& c : cases) {
        // The tops all differ, and Bells on pile 1 leaves Cherries, Bells and Oranges, so nothing
        // is paid that could refill the stock.
        SetPile(0, {Cherries});
        SetPile(1, {Lemons});
        SetPile(2, {Oranges});
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            FillStock(seat, c.stocks[static_cast<std::size_t>(seat)]);
        MidTurn(c.mover, c.kind, 3);
        window.Clear();

        rules.PlaceCard(1);
        EXPECT_EQ(window.Messages(), c.messages) << c.name;
        // Two messages mean a bankruptcy followed by a win; a single one leaves the game running.
        const bool ended = c.messages.size() == 2;
        EXPECT_EQ(s.gameOn, ended ? 0 : 1) << c.name;
        EXPECT_EQ(window.log.back(), ended ? "Buttons(off)" : Msg(c.messages.back())) << c.name;
        EXPECT_EQ(s.wonThisTurn, 0) << c.name;
    }
}

TEST_F(PayoutTest, CheckWinnerDoesNothingAfterTheGameOrWithTwoHolders)
{
    FillStock(0, 3);
    FillStock(1, 0);
    FillStock(2, 0);
    FillStock(3, 0);
    // Seat 0 is the sole holder, which would be a win in a running game; with the game over the
    // call must stay silent.
    s.gameOn = 0;
    rules.CheckWinner();
    // A second holder appears before the game is switched on, so the next call has no winner to
    // find. The empty log covers both calls.
    FillStock(2, 1);
    s.gameOn = 1;
    rules.CheckWinner();
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(s.gameOn, 1);
}

// Pile sizes, and the pile numbers in the order they are to be taken.
struct Order {
    std::array<std::int32_t, 3> sizes;
    std::array<std::int32_t, 3> order;
};

TEST(TablePileOrder, LargestFirstWithTheFixedTieOrder)
{
    // Ties do not simply go to the lower number: 5, 5, 2 puts pile 0 before pile 1, but 2, 5, 5
    // puts pile 2 before pile 1, and 2, 2, 5 puts pile 1 before pile 0.
    const Order cases[] = {
        {{4, 4, 4}, {0, 1, 2}}, {{5, 5, 2}, {0, 1, 2}}, {{5, 2, 5}, {0, 2, 1}}, {{2, 5, 5}, {2, 1, 0}},
        {{5, 2, 2}, {0, 1, 2}}, {{2, 5, 2}, {1, 0, 2}}, {{2, 2, 5}, {2, 1, 0}}, {{1, 2, 3}, {2, 1, 0}},
        {{3, 1, 2}, {0, 2, 1}}, {{2, 3, 1}, {1, 0, 2}}, {{1, 3, 2}, {1, 2, 0}}, {{3, 2, 1}, {0, 1, 2}},
        {{2, 1, 3}, {2, 0, 1}},
    };
    for (const Order& c : cases) {
        TableState s;
        for (std::int32_t pile = 0; pile < TablePileCount; ++pile)
            s.pileSize[pile] = c.sizes[static_cast<std::size_t>(pile)];
        const PileOrder got = OrderTablePilesBySize(s);
        EXPECT_EQ((std::array<std::int32_t, 3>{got.pile[0], got.pile[1], got.pile[2]}), c.order)
            << "sizes " << c.sizes[0] << "," << c.sizes[1] << "," << c.sizes[2];
    }
}

// The first n piles in size order go to seat 2; cards are plain numbers so that each one's place
// can be followed.
struct Taking {
    const char* name;
    std::int32_t n;
    std::array<Cards, 3> table;
    Cards stock;                  // the receiver's stock afterwards, bottom first
    std::array<Cards, 3> tableAfter;
};

TEST_F(PayoutTest, TakenPilesGoUnderTheStockInTheirOwnOrderAndTheRestTurnTheirTop)
{
    const Cards old{Bar, Bar};
    // Each pile goes under everything already in the stock, so the pile taken last lies at the
    // very bottom. For 5, 5, 7 pile 2 goes under the two Bars and then pile 1 under that, giving
    // pile 1, pile 2, Bars. A pile left behind moves its top card to the bottom: 1, 1, 1, 4
    // becomes 4, 1, 1, 1.
    const Taking cases[] = {
        {"plums 4, 6, 6 take pile 2",
         1,
         {Cards{1, 1, 1, 4}, Cards{2, 2, 2, 2, 3, 4}, Cards{3, 3, 3, 3, 5, 4}},
         {3, 3, 3, 3, 5, 4, Bar, Bar},
         {Cards{4, 1, 1, 1}, Cards{4, 2, 2, 2, 2, 3}, Cards{}}},
        {"bells 5, 5, 7 take piles 2 then 1",
         2,
         {Cards{1, 1, 1, 2, 5}, Cards{2, 2, 3, 3, 5}, Cards{3, 4, 4, 4, 4, 1, 5}},
         {2, 2, 3, 3, 5, 3, 4, 4, 4, 4, 1, 5, Bar, Bar},
         {Cards{5, 1, 1, 1, 2}, Cards{}, Cards{}}},
        {"jackpot takes all three",
         3,
         {Cards{1, 6}, Cards{2, 2, 6}, Cards{3, 3, 3, 6}},
         {1, 6, 2, 2, 6, 3, 3, 3, 6, Bar, Bar},
         {Cards{}, Cards{}, Cards{}}},
    };
    for (const Taking& c : cases) {
        for (std::int32_t pile = 0; pile < TablePileCount; ++pile)
            SetPile(pile, c.table[static_cast<std::size_t>(pile)]);
        SetStock(2, old);
        window.Clear();
        rules.TakeTablePiles(c.n, 2);
        EXPECT_EQ(Stock(2), c.stock) << c.name;
        for (std::int32_t pile = 0; pile < TablePileCount; ++pile)
            EXPECT_EQ(Pile(pile), c.tableAfter[static_cast<std::size_t>(pile)]) << c.name << " pile " << pile;
        // Taking piles is shown by one redraw at the end, without a message of its own.
        EXPECT_EQ(window.log, Log{"ShowPiles"}) << c.name;
    }
}

TEST_F(PayoutTest, SingleCardPilesKeepTheirKindAndTheNextMatchingCardPaysAgain)
{
    SetPile(0, {Cherries});
    SetPile(1, {Cherries});
    // The empty pile gets the third cherry, so all three piles hold one card, and turning such a
    // pile changes nothing.
    SetPile(2, {});
    for (std::int32_t seat = 0; seat < SeatCount; ++seat)
        FillStock(seat, 8);
    MidTurn(HumanSeat, Cherries);
    rules.PlaceCard(2);
    EXPECT_EQ(s.wonThisTurn, 1);
    EXPECT_EQ((Cards{s.Top(0), s.Top(1), s.Top(2)}), (Cards{Cherries, Cherries, Cherries}));
    EXPECT_EQ((Cards{s.pileSize[0], s.pileSize[1], s.pileSize[2]}), (Cards{1, 1, 1}));

    // Tipsu's next turn: any cherry pays again.
    MidTurn(0, Cherries);
    window.Clear();
    // All tops are still cherries, so the card matches on whichever pile it lands.
    rules.PlaceCard(1);
    EXPECT_EQ(window.Messages(), Log{std::string(texts::Payout[Cherries])});
    // MidTurn had cleared the flag, so this 1 comes from the second payout.
    EXPECT_EQ(s.wonThisTurn, 1);
}

}  // namespace
}  // namespace tipsu::test
