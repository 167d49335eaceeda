// A turn: the draw, the placement, the human's clicks and the pass.

#include "RulesFixture.h"
#include "Texts.h"

#include <algorithm>
#include <string_view>

namespace tipsu::test {
namespace {

// Plays single steps of a turn on a hand-made table: the draw through Paina, the placement through
// PlaceCard or the pile clicks, and the pass through btnPassClick. Table usually lays the start,
// then MidTurn or Placed sets who moves, and later lines adjust single fields. That order matters,
// because MidTurn and Placed reset the hand and the payout flag. Results are read from the
// window's log and the shared table s. Near the end, MovesFor is compared with what the same calls
// accept.
class TurnTest : public RulesTest {
protected:
    // A table in play: every table pile and stock holds two cards of
    // different kinds, except the table piles named in `emptyPiles`.
    void Table(std::initializer_list<std::int32_t> emptyPiles = {})
    {
        // The three tops differ, so a test gets matching tops only by laying them itself.
        SetPile(0, {Plums, Cherries});
        SetPile(1, {Bells, Lemons});
        SetPile(2, {Bar, Oranges});
        // Emptied after the common layout, so a named pile loses the two cards just laid.
        for (std::int32_t pile : emptyPiles)
            SetPile(pile, {});
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            SetStock(seat, {Lemons, Bells});
    }
};

// The moves a seat can try. A failure in the MovesFor test prints the move as its number, counted
// from Draw as 0.
enum class Move { Draw, Place0, Place1, Place2, Pass };

// One situation of seat 1 and the single message its move must get. The message's kind is not in
// the row; the test looks it up in texts::Refusals.
struct Refusal {
    const char* name;
    Move move;
    std::int32_t drawn;
    std::int32_t inHand;
    std::int32_t won;
    std::int32_t stock;  // cards in the mover's stock
    std::int32_t emptyPile;  // the table pile 0..2 left empty, or NoneEmpty
    std::string_view message;
};

// Outside the pile numbers 0 to 2, so it cannot be taken for a pile.
constexpr std::int32_t NoneEmpty = -1;

// Failures name the row rather than dumping its bytes.
void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

// Joins the table helpers with a row parameter, so each refusal runs as a test of its own on a
// fresh fixture.
class RefusalTest : public TurnTest, public ::testing::WithParamInterface<Refusal> {};

// Builds the row's situation, tries the move and expects a message box and nothing else: no
// drawing call, no changed field, no stopped timer.
TEST_P(RefusalTest, ShowsOneMessageAndChangesNothing)
{
    const Refusal& c = GetParam();
    if (c.emptyPile == NoneEmpty)
        Table();
    else
        Table({c.emptyPile});
    MidTurn(1, Bells, c.drawn);
    // These follow MidTurn because it puts a card in hand and clears the payout flag, which would
    // overwrite the row's values.
    s.cardInHand = c.inHand;
    s.wonThisTurn = c.won;
    FillStock(1, c.stock);
    // Started by hand, so that a refused pass which stopped the timer would be seen below.
    window.ticker = true;
    // Copied after the whole setup, so the comparison at the end sees just what the move did.
    const TableState before = s;

    switch (c.move) {
    case Move::Draw: rules.Paina(); break;
    case Move::Place0: rules.PlaceCard(0); break;
    case Move::Place1: rules.PlaceCard(1); break;
    case Move::Place2: rules.PlaceCard(2); break;
    case Move::Pass: rules.btnPassClick(); break;
    }
    EXPECT_EQ(window.log, Log{Msg(c.message)});
    // The box says which refusal it is, to the seat refused, with no need
    // to read its text.
    const auto refusal = std::find_if(std::begin(texts::Refusals), std::end(texts::Refusals),
                                      [&](const texts::Refusal& r) { return r.text == c.message; });
    // Must stop the test here, since the entry found is read on the next line.
    ASSERT_NE(refusal, std::end(texts::Refusals));
    EXPECT_EQ(window.shown, (std::vector<headless::RecordingWindow::Shown>{{refusal->kind, 1}}));
    EXPECT_EQ(s, before);
    EXPECT_TRUE(window.ticker) << "a refused move touched the timer";
}

// Where several refusals could apply, the row fixes which one answers. After a payout on the third
// card a draw is told ThreeDrawn, not PassAfterWin; placing with no card gives DrawOrPass even
// when a pile is empty. The function at the end turns the row's name into the test's name, which
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Turn, RefusalTest,
    ::testing::Values(
        // The three-drawn test comes before the card-in-hand test.
        // The piles are named as the player sees them, 1 to 3.
        Refusal{"DrawThirdCardInHand", Move::Draw, 3, 1, 0, 5, NoneEmpty, texts::ThreeDrawn},
        Refusal{"DrawAfterThree", Move::Draw, 3, 0, 0, 5, NoneEmpty, texts::ThreeDrawn},
        Refusal{"DrawAfterPayoutWithThirdCard", Move::Draw, 3, 0, 1, 5, NoneEmpty, texts::ThreeDrawn},
        Refusal{"DrawWithCardInHand", Move::Draw, 1, 1, 0, 5, NoneEmpty, texts::PlaceFirst},
        Refusal{"DrawAfterPayout", Move::Draw, 2, 0, 1, 5, NoneEmpty, texts::PassAfterWin},
        Refusal{"DrawFromEmptyStock", Move::Draw, 2, 0, 0, 0, NoneEmpty, texts::AlreadyBankrupt},
        Refusal{"PlaceWithNoCard", Move::Place0, 1, 0, 0, 5, NoneEmpty, texts::DrawOrPass},
        Refusal{"PlaceWithNoCardOnEmptyPile1", Move::Place0, 1, 0, 0, 5, 0, texts::DrawOrPass},
        Refusal{"PlaceWithNoCardOnEmptyPile2", Move::Place1, 1, 0, 0, 5, 1, texts::DrawOrPass},
        Refusal{"PlaceWithNoCardOnEmptyPile3", Move::Place2, 1, 0, 0, 5, 2, texts::DrawOrPass},
        Refusal{"PlaceOnPile2WhilePile1IsEmpty", Move::Place1, 1, 1, 0, 5, 0, texts::FillEmptyFirst},
        Refusal{"PlaceOnPile3WhilePile1IsEmpty", Move::Place2, 2, 1, 0, 5, 0, texts::FillEmptyFirst},
        Refusal{"PlaceOnPile1WhilePile2IsEmpty", Move::Place0, 1, 1, 0, 5, 1, texts::FillEmptyFirst},
        Refusal{"PlaceOnPile3WhilePile2IsEmpty", Move::Place2, 2, 1, 0, 5, 1, texts::FillEmptyFirst},
        Refusal{"PlaceOnPile1WhilePile3IsEmpty", Move::Place0, 1, 1, 0, 5, 2, texts::FillEmptyFirst},
        Refusal{"PlaceOnPile2WhilePile3IsEmpty", Move::Place1, 3, 1, 0, 5, 2, texts::FillEmptyFirst},
        Refusal{"PassWithCardInHand", Move::Pass, 1, 1, 0, 5, NoneEmpty, texts::PlaceFirst},
        Refusal{"PassWithCardInHandAfterPayout", Move::Pass, 2, 1, 1, 5, 1, texts::PlaceFirst},
        Refusal{"PassWithPile1Empty", Move::Pass, 1, 0, 0, 5, 0, texts::MustFillEmpty},
        Refusal{"PassWithPile2Empty", Move::Pass, 1, 0, 0, 5, 1, texts::MustFillEmpty},
        Refusal{"PassWithPile3Empty", Move::Pass, 2, 0, 0, 5, 2, texts::MustFillEmpty},
        Refusal{"PassWithPile2EmptyAfterThree", Move::Pass, 3, 0, 0, 5, 1, texts::MustFillEmpty},
        Refusal{"PassWithPile3EmptyAfterThree", Move::Pass, 3, 0, 0, 5, 2, texts::MustFillEmpty}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TurnTest, AFirstDrawClearsTheWinsAndMovesTheMarkerEvenWhenRefused)
{
    Table();
    Placed(2, 0);
    // Left over from the seat before, set after Placed because Placed clears it. The first draw of
    // a turn has to reset it.
    s.wonThisTurn = 1;
    SetStock(2, {});
    rules.Paina();
    // The marker moves before the stock is looked at, so even a bankrupt seat's turn is shown.
    EXPECT_EQ(window.log, (Log{"MoveTurnMarker(2)", Msg(texts::AlreadyBankrupt)}));
    EXPECT_EQ(s.wonThisTurn, 0);
    // The refused draw does not count towards the turn's three.
    EXPECT_EQ(s.drawnThisTurn, 0);
    EXPECT_EQ(s.cardInHand, 0);
}

TEST_F(TurnTest, ALaterDrawTakesTheTopCardAndShowsItsOrdinal)
{
    Table();
    // Two cards are already drawn, so this is the third: no marker move, and the flag from the
    // first draw is left alone.
    Placed(1, 2);
    SetStock(1, {Cherries, Bar});
    rules.Paina();
    // Pile 4 is seat 1's stock, as stocks follow the three table piles. The last number counts
    // from 0, so the third card shows as 2.
    EXPECT_EQ(window.log, (Log{"ShowPile(4,0)", "ShowHandCard(1,6,2)"}));
    EXPECT_EQ(Stock(1), Cards{Cherries});
    EXPECT_EQ(s.handCard, Bar);
    EXPECT_EQ(s.cardInHand, 1);
    EXPECT_EQ(s.drawnThisTurn, 3);
}

TEST_F(TurnTest, PlacingOnTheEmptyPileIsAccepted)
{
    // Pile 1 is the only one open to the card; the refusal rows cover the other two.
    Table({1});
    MidTurn(HumanSeat, Bells);
    rules.PlaceCard(1);
    EXPECT_EQ(window.log, (Log{"ClearHandCard(3)", "ShowPile(1,1)"}));
    EXPECT_EQ(Pile(1), Cards{Bells});
    EXPECT_EQ(s.cardInHand, 0);
    // Placing neither counts as a draw nor passes the turn; the seat may go on.
    EXPECT_EQ(s.drawnThisTurn, 1);
    EXPECT_EQ(s.turn, HumanSeat);
}

// Tries the same orange on each pile in turn, laying the table afresh because every placement
// changes it.
TEST_F(TurnTest, WithNoEmptyPileAnyPileTakesTheCardAndTwoMatchingTopsPayNothing)
{
    for (std::int32_t slot = 0; slot < TablePileCount; ++slot) {
        Table();
        // Pile 2 keeps its orange top, so each choice leaves a pair: on pile 0 or 1 the new orange
        // matches pile 2, and on pile 2 the two lemons remain.
        SetPile(0, {Lemons});
        SetPile(1, {Lemons});
        MidTurn(0, Oranges, 2);
        window.Clear();
        rules.PlaceCard(slot);
        EXPECT_EQ(s.Top(slot), Oranges);
        // Pile 2 starts with two cards and the others with one.
        EXPECT_EQ(s.pileSize[slot], slot == 2 ? 3 : 2);
        EXPECT_EQ(s.wonThisTurn, 0);
        EXPECT_EQ(window.log, (Log{"ClearHandCard(0)", "ShowPile(" + std::to_string(slot) + ",1)"}));
    }
}

// A click on a table pile and the whole log it must leave; an empty log means the click was
// ignored.
struct Click {
    std::int32_t turn;
    std::int32_t gameOn;
    std::int32_t inHand;
    Log expected;
};

TEST_F(TurnTest, TablePileClicksActOnlyInTheHumansTurnOfAGameInProgress)
{
    // A click in a computer's turn or after the game is dropped without a message, even with a
    // card in hand. In the human's own turn it goes through the usual rules, so a click with no
    // card gets the refusal.
    const Click clicks[] = {
        {HumanSeat, 1, 1, {"ClearHandCard(3)", "ShowPile(2,1)"}},
        {HumanSeat, 1, 0, {Msg(texts::DrawOrPass)}},
        {0, 1, 1, {}},
        {2, 1, 1, {}},
        {HumanSeat, 0, 1, {}},
        {HumanSeat, 0, 0, {}},
    };
    for (const Click& c : clicks) {
        Table();
        MidTurn(c.turn, Bells);
        // MidTurn starts a game and fills the hand, so the row's values have to come after it.
        s.gameOn = c.gameOn;
        s.cardInHand = c.inHand;
        window.Clear();
        rules.Kuva3();
        EXPECT_EQ(window.log, c.expected) << "turn " << c.turn << " gameOn " << c.gameOn << " inHand " << c.inHand;
    }
    // Each click names its own pile.
    Table();
    MidTurn(HumanSeat, Bells);
    rules.Kuva1();
    EXPECT_EQ(s.Top(0), Bells);
    // The first click used up the card, so the hand is filled again before the next one.
    MidTurn(HumanSeat, Bar);
    rules.Kuva2();
    EXPECT_EQ(s.Top(1), Bar);
}

// Follows one pass from the human round to seat 0, checking each window call in order.
TEST_F(TurnTest, APassHandsOnTheTurnAndDrawsTheFirstCard)
{
    Table();
    Placed(HumanSeat, 2);
    s.wonThisTurn = 0;
    SetStock(0, {Plums, Bells});
    rules.btnPassClick();
    // The timer stops before anything changes and restarts last, after the new seat's first card
    // is drawn and shown.
    EXPECT_EQ(window.log, (Log{"Ticker(off)", "Buttons(off)", "MoveTurnMarker(0)", "ShowPile(3,0)",
                               "ShowHandCard(0,5,0)", "Ticker(on)"}));
    EXPECT_EQ(s.turn, 0);
    // The count starts again at 1, not 3: the two cards drawn by the human do not carry over.
    EXPECT_EQ(s.drawnThisTurn, 1);
    EXPECT_EQ(s.cardInHand, 1);
    EXPECT_EQ(s.handCard, Bells);
}

// A state of seat 1, with no card in hand, from which a pass must go through.
struct Allowed {
    const char* name;
    std::int32_t won;
    std::int32_t stock;
    bool pile1Empty;
};

TEST_F(TurnTest, APassIsAllowedAfterAPayoutWithAnEmptyStockOrWithAFullTable)
{
    // An empty pile normally blocks the pass. It does not after a payout, which may itself have
    // emptied the pile, nor when the seat has no cards left to fill it with.
    const Allowed cases[] = {
        {"full table", 0, 2, false},
        {"payout emptied a pile", 1, 2, true},
        {"bankrupt with an empty pile", 0, 0, true},
    };
    for (const Allowed& c : cases) {
        Table();
        if (c.pile1Empty)
            SetPile(1, {});
        Placed(1, 1);
        s.wonThisTurn = c.won;
        FillStock(1, c.stock);
        window.Clear();
        rules.btnPassClick();
        EXPECT_EQ(s.turn, 2) << c.name;
        // The flag is 0 even in the payout row, since the next seat's first draw clears it.
        EXPECT_EQ(s.wonThisTurn, 0) << c.name;
        EXPECT_TRUE(window.Messages().empty()) << c.name;
    }
}

// A pass from one seat, the stocks that are empty and the seat that must move next.
struct Rotation {
    const char* name;
    std::int32_t from;
    std::vector<std::int32_t> emptyStocks;
    std::int32_t to;
    const char* buttons;
};

TEST_F(TurnTest, APassSkipsBankruptSeatsAndEnablesTheButtonsOnlyForTheHuman)
{
    // Seats go 0, 1, 2, 3 and back to 0, passing over empty stocks. From seat 3 with seat 0 empty
    // the turn lands on seat 1; in the last row the search goes all the way round and returns to
    // seat 2.
    const Rotation cases[] = {
        {"human to seat 1 past bankrupt seat 0", HumanSeat, {0}, 1, "Buttons(off)"},
        {"seat 2 wraps to the human", 2, {}, HumanSeat, "Buttons(on)"},
        {"seat 0 past seats 1 and 2 to the human", 0, {1, 2}, HumanSeat, "Buttons(on)"},
        {"seat 1 past the bankrupt human to seat 0", 1, {2, 3}, 0, "Buttons(off)"},
        {"the only seat with cards gets a new turn", 2, {0, 1, 3}, 2, "Buttons(off)"},
    };
    for (const Rotation& c : cases) {
        Table();
        for (std::int32_t seat : c.emptyStocks)
            SetStock(seat, {});
        Placed(c.from, 3);
        // A used-up turn with a payout, so that a count or flag carried into the new turn would
        // show.
        s.wonThisTurn = 1;
        window.Clear();
        rules.btnPassClick();
        EXPECT_EQ(s.turn, c.to) << c.name;
        EXPECT_EQ(s.drawnThisTurn, 1) << c.name;
        EXPECT_EQ(s.cardInHand, 1) << c.name;
        EXPECT_EQ(s.wonThisTurn, 0) << c.name;
        // Stops the test before entries 1 and 2 are read from a log that is too short.
        ASSERT_GE(window.log.size(), 3u) << c.name;
        EXPECT_EQ(window.log[1], c.buttons) << c.name;
        EXPECT_EQ(window.log[2], "MoveTurnMarker(" + std::to_string(c.to) + ")") << c.name;
        EXPECT_EQ(window.log.back(), "Ticker(on)") << c.name;
    }
}

// A game in progress never gets here, but a pass must not spin for ever if
// it does: the turn stays and the timer runs again.
TEST_F(TurnTest, APassWithEveryStockEmptyKeepsTheTurn)
{
    Table();
    for (std::int32_t seat = 0; seat < SeatCount; ++seat)
        SetStock(seat, {});
    Placed(1, 1);
    const TableState before = s;
    rules.btnPassClick();
    // No marker, button or draw call: the timer is stopped for the pass and started again with
    // nothing else done.
    EXPECT_EQ(window.log, (Log{"Ticker(off)", "Ticker(on)"}));
    EXPECT_EQ(s, before);
}

// What MovesFor says the seat may do is what the rules take without a
// refusal, in every reachable corner of a turn: the window's hints are made
// from it.
TEST_F(TurnTest, MovesForSaysWhatTheRulesTake)
{
    // Every move is tried in every combination below, and seat 1 always makes it.
    const Move moves[] = {Move::Draw, Move::Place0, Move::Place1, Move::Place2, Move::Pass};
    for (std::int32_t drawn = 0; drawn <= MaxDrawsPerTurn; ++drawn)
        for (std::int32_t inHand = 0; inHand <= 1; ++inHand)
            for (std::int32_t won = 0; won <= 1; ++won)
                for (std::int32_t stock : {0, 2})
                    for (std::int32_t empty : {NoneEmpty, 0, 2}) {
                        // A card in hand or a payout needs a draw first.
                        if (drawn == 0 && (inHand == 1 || won == 1))
                            continue;
                        for (Move move : moves) {
                            // Laid again for each move, since an accepted one changes the table.
                            // The tops differ from each other and from the cherry in hand, so a
                            // placement cannot pay.
                            SetPile(0, {Plums});
                            SetPile(1, {Bells});
                            SetPile(2, {Bar});
                            if (empty != NoneEmpty)
                                SetPile(empty, {});
                            for (std::int32_t seat = 0; seat < SeatCount; ++seat)
                                FillStock(seat, 2);
                            // Stock 0 covers a seat whose last card is in hand or already placed.
                            FillStock(1, stock);
                            MidTurn(1, Cherries, drawn);
                            s.cardInHand = inHand;
                            s.wonThisTurn = won;
                            // Asked before the move is made, because the move changes the table
                            // the answer is about.
                            const MovesAtHand allowed = MovesFor(s);
                            window.Clear();
                            bool expected = false;
                            switch (move) {
                            case Move::Draw: expected = allowed.draw; rules.Paina(); break;
                            case Move::Place0: expected = allowed.place[0]; rules.PlaceCard(0); break;
                            case Move::Place1: expected = allowed.place[1]; rules.PlaceCard(1); break;
                            case Move::Place2: expected = allowed.place[2]; rules.PlaceCard(2); break;
                            case Move::Pass: expected = allowed.pass; rules.btnPassClick(); break;
                            }
                            // Not every message is a refusal: placing the last card brings a
                            // bankruptcy notice, yet the move was taken. So the kind is tested
                            // rather than whether a box appeared.
                            const bool refused = std::any_of(window.shown.begin(), window.shown.end(),
                                                             [](const auto& m) { return IsMoveRefusal(m.kind); });
                            EXPECT_EQ(!refused, expected)
                                << "move " << static_cast<int>(move) << ", drawn " << drawn << ", in hand " << inHand
                                << ", won " << won << ", stock " << stock << ", empty " << empty;
                        }
                    }
}

// With the game off, all five answers must be no; one flag set by mistake fails the test.
TEST(MovesFor, NothingBetweenGames)
{
    TableState s;
    s.gameOn = 0;
    const MovesAtHand moves = MovesFor(s);
    EXPECT_FALSE(moves.draw || moves.pass || moves.place[0] || moves.place[1] || moves.place[2]);
}

}  // namespace
}  // namespace tipsu::test
