// The main window on the offscreen platform: its controls, the table drawn by
// its pixels, and whole moves with their modal messages.

#include "ExpectedPictures.h"
#include "Messages.h"
#include "ModalAnswerer.h"
#include "ToolkitTestMain.h"
#include "TableSetup.h"
#include "Texts.h"
#include "Tipsumain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QtTest>
#include <memory>

using namespace tipsu;
using tipsu::test::ModalAnswerer;
using tipsu::test::ShownBox;
using namespace tipsu::test;
namespace ex = tipsu::expected;

// Qt Test calls init and cleanup around each test function, and around each row of its _data
// function, so a test may change the table without disturbing the next one. The expected picture
// lists are a plain member shared by the whole run. A test that writes its own table through
// GameRules().State() must call ShowPile or ShowPiles before it compares pictures, because writing
// to the state draws nothing.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The random source is set before the window is built from it, so that every test starts
        // from the same deal.
        random = test::FixedDeal();
        window = std::make_unique<TfrmMain>(random);
        answerer = std::make_unique<ModalAnswerer>();
    }
    void cleanup()
    {
        answerer.reset();
        window.reset();
    }

    void controlTable_data();
    void controlTable();
    void stackingAndTabOrder();
    void startUp();
    void tablePilePictures_data();
    void tablePilePictures();
    void stockPictures_data();
    void stockPictures();
    void handCardAtHalfSize();
    void turnMarker_data();
    void turnMarker();
    void resizingMovesNoControl();
    void humanPayoutShowsTheTableUnderItsMessage();
    void computerTurnDrivenByTicks();
    void refusalsOfTheButtons();
    void clicksOutsideTheHumansTurnDoNothing();

private:
    QWidget* Control(const char* name) const;

    ClockRandom random;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<ModalAnswerer> answerer;
    ex::Lists lists;
};

QWidget* MainWindowTest::Control(const char* name) const
{
    // Looks by object name among the window's direct children alone. A misspelt name, or a control
    // nested inside another, gives null.
    return window->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void MainWindowTest::controlTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // Labels take their width from their caption; -1 stands for that.
    const struct {
        const char* name;
        QRect geometry;
        const char* caption;
    } rows[] = {
        {"bvlKuviot", {128, 160, 289, 129}, ""},
        {"imMe", {224, 304, 102, 122}, ""},
        {"imPlayer3", {448, 168, 102, 122}, ""},
        {"imKuvio3", {320, 176, 80, 100}, ""},
        {"imKuvio2", {232, 176, 80, 100}, ""},
        {"imKuvio1", {144, 176, 80, 100}, ""},
        {"imPlayer1", {0, 136, 102, 122}, ""},
        {"imPlayer2", {208, 32, 102, 122}, ""},
        {"imPikku4", {328, 336, 40, 50}, ""},
        {"imPikku3", {472, 296, 40, 50}, ""},
        {"imPikku2", {312, 72, 40, 50}, ""},
        {"imPikku1", {24, 264, 40, 50}, ""},
        {"lblVuoro", {224, 299, -1, 36}, "Vuoro"},
        {"imAbout", {520, 408, 32, 32}, ""},
        {"lblNimi1", {8, 104, -1, 39}, "Tipsu"},
        {"lblNimi2", {208, 0, -1, 39}, "Rontti"},
        {"lblNimi3", {424, 136, -1, 39}, "Gunhilde"},
        {"btnUusi", {120, 312, 97, 41}, "Uusi kortti"},
        {"btnPass", {120, 368, 97, 41}, "Passaa"},
        {"btnStop", {440, 8, 113, 25}, "Keskeytä peli"},
        {"btnNew", {440, 40, 113, 25}, "Uusi peli"},
        {"btnHelp", {440, 72, 113, 25}, "Ohjeet"},
        {"btnQuit", {440, 104, 113, 25}, "Ulos"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.geometry
                                << QString::fromUtf8(row.caption);
}

// Position and height must match exactly in every row, and so must the width except for labels.
// Captions are compared for labels and push buttons only; the empty ones given to the pictures and
// the bevel are not looked at.
void MainWindowTest::controlTable()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QWidget* control = Control(name.toLatin1().constData());
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), window.get());
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    if (auto* label = qobject_cast<Label*>(control)) {
        QCOMPARE(label->Caption(), caption);
        // The caption's advance, widened by what a letter's serif overhangs.
        const int advance = QFontMetrics(label->font()).horizontalAdvance(caption);
        // A caption with an advance of 80 pixels passes at widths from 80 to 84.
        QVERIFY2(label->width() >= advance && label->width() <= advance + 4,
                 qPrintable(QStringLiteral("%1 for an advance of %2").arg(label->width()).arg(advance)));
    } else {
        QCOMPARE(control->width(), geometry.width());
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->font().pixelSize(), 16);
        QVERIFY(button->font().bold());
        QVERIFY(button->isEnabled());
    }
}

void MainWindowTest::stackingAndTabOrder()
{
    // A later sibling is drawn over an earlier one: the children's order is
    // the stacking order, from the bevel up to the push buttons.
    const char* order[] = {"bvlKuviot", "imMe",     "imPlayer3", "imKuvio3", "imKuvio2", "imKuvio1",
                           "imPlayer1", "imPlayer2", "imPikku4", "imPikku3", "imPikku2", "imPikku1",
                           "lblVuoro",  "imAbout",  "lblNimi1", "lblNimi2", "lblNimi3", "btnUusi",
                           "btnPass",   "btnStop",  "btnNew",   "btnHelp",  "btnQuit"};
    const QObjectList children = window->children();
    int last = -1;
    for (const char* name : order) {
        // Other children may stand between the named ones; only the relative order counts.
        // Starting from -1 lets a first index of 0 pass, while a control that was not found has
        // index -1 and fails.
        const int at = static_cast<int>(children.indexOf(Control(name)));
        QVERIFY2(at > last, name);
        last = at;
    }

    QWidget* tabs[] = {window->btnUusi, window->btnPass, window->btnStop,
                       window->btnNew, window->btnHelp, window->btnQuit};
    for (size_t i = 0; i + 1 < std::size(tabs); ++i) {
        QWidget* next = tabs[i]->nextInFocusChain();
        // Widgets that take no focus also stand in the focus chain, and the Tab key passes over
        // them too. The chain is a ring, so the loop ends as long as one widget on it accepts
        // focus.
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next, tabs[i + 1]);
    }
}

void MainWindowTest::startUp()
{
    const TableState& s = window->State();
    QCOMPARE(s.gameOn, 1);
    QCOMPARE(s.turn, HumanSeat);
    QCOMPARE(s.cardInHand, 1);
    QCOMPARE(s.drawnThisTurn, 1);
    QVERIFY(window->Ticker->Enabled());
    QCOMPARE(window->Ticker->Interval(), 500);
    // isVisibleTo asks whether the label would show once the window does, so the window need not
    // be on screen.
    QVERIFY(window->lblVuoro->isVisibleTo(window.get()));

    for (int pile = 0; pile < TablePileCount; ++pile)
        QCOMPARE(ex::FirstDifference(window->PileImage(pile)->Picture(),
                                     ex::TablePile(lists, s.Top(pile), 1)), QString());
    for (int seat = 0; seat < SeatCount; ++seat)
        QCOMPARE(ex::FirstDifference(window->PileImage(StockOf(seat))->Picture(),
                                     ex::Stock(lists, s.StockSize(seat))), QString());
    // Every small picture is an 80 x 100 picture in a 40 x 50 control; only
    // the human's shows a card.
    for (int seat = 0; seat < SeatCount; ++seat) {
        // The small hand pictures are at 7 plus the seat: seat 0 has picture 7 and the human, seat
        // 3, has picture 10.
        ImageControl* small = window->PileImage(7 + seat);
        QCOMPARE(small->size(), QSize(40, 50));
        const QImage expected = seat == HumanSeat ? ex::HandCard(lists, s.handCard, 0) : ex::Blank(80, 100);
        QCOMPARE(ex::FirstDifference(small->Picture(), expected), QString());
    }
}

void MainWindowTest::tablePilePictures_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0;
    QTest::newRow("one card") << 1;
    QTest::newRow("9 cards, one digit") << 9;
    QTest::newRow("10 cards, two digits") << 10;
}

// The whole picture is compared first, then the digits alone at fixed coordinates. The second
// check does not depend on where ex::TablePile puts them.
void MainWindowTest::tablePilePictures()
{
    QFETCH(int, count);
    TableState& s = window->GameRules().State();
    ClearTable(s);
    FillWith(s, 1, count, Lemons);
    window->ShowPile(1, 1);
    QCOMPARE(ex::FirstDifference(window->PileImage(1)->Picture(), ex::TablePile(lists, Lemons, count)),
             QString());
    // The digits sit where the table's geometry puts them.
    const QImage& picture = window->PileImage(1)->Picture();
    // A lone digit starts at x 28. Two digits start at 19 and 41, so with digits 20 pixels wide
    // there is a gap of 2 between them.
    if (count == 9)
        QCOMPARE(ex::FirstDifference(picture.copy(28, 75, 20, 25), lists.digits.Picture(9).convertToFormat(QImage::Format_RGB32)), QString());
    if (count == 10) {
        QCOMPARE(ex::FirstDifference(picture.copy(19, 75, 20, 25), lists.digits.Picture(1).convertToFormat(QImage::Format_RGB32)), QString());
        QCOMPARE(ex::FirstDifference(picture.copy(41, 75, 20, 25), lists.digits.Picture(0).convertToFormat(QImage::Format_RGB32)), QString());
    }
}

// The stack has one back for every five cards, rounded up: 5 gives 1, 6 and 10 give 2, 54 gives
// 11. Each further back lies 2 pixels to the right and 2 up, so the eleventh starts 10 steps from
// (0, 22), at (20, 2). The units digit lies 68 below that corner, and 28 to its right when alone
// or 41 when it follows a tens digit: for 54, (20 + 41, 2 + 68) is (61, 70).
void MainWindowTest::stockPictures_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("topBack");
    QTest::addColumn<QPoint>("units");
    QTest::newRow("empty") << 0 << QPoint() << QPoint();
    QTest::newRow("5: one back") << 5 << QPoint(0, 22) << QPoint(28, 90);
    QTest::newRow("6: two backs") << 6 << QPoint(2, 20) << QPoint(30, 88);
    QTest::newRow("10: two digits") << 10 << QPoint(2, 20) << QPoint(43, 88);
    QTest::newRow("54: eleven backs") << 54 << QPoint(20, 2) << QPoint(61, 70);
}

void MainWindowTest::stockPictures()
{
    QFETCH(int, count);
    QFETCH(QPoint, topBack);
    QFETCH(QPoint, units);
    TableState& s = window->GameRules().State();
    ClearTable(s);
    FillWith(s, StockOf(1), count, Bells);
    window->ShowPile(StockOf(1), 0);
    const QImage& picture = window->PileImage(StockOf(1))->Picture();
    QCOMPARE(ex::FirstDifference(picture, ex::Stock(lists, count)), QString());
    // An empty stock has neither a top back nor a digit, and its row leaves both points at their
    // default, so the whole-picture check is all that applies.
    if (count == 0)
        return;
    // The top back's own corner pixels, and the units digit beside it.
    const QImage back = lists.cards.Picture(0).convertToFormat(QImage::Format_RGB32);
    // Only the upper 60 rows of the back are compared, because the digits start 68 rows down and
    // cover part of the rest.
    QCOMPARE(ex::FirstDifference(picture.copy(topBack.x(), topBack.y(), 80, 60), back.copy(0, 0, 80, 60)),
             QString());
    const QImage unitsDigit = lists.digits.Picture(count % 10).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(ex::FirstDifference(picture.copy(units.x(), units.y(), 20, 25), unitsDigit), QString());
}

void MainWindowTest::handCardAtHalfSize()
{
    window->resize(TfrmMain::ClientWidth, TfrmMain::ClientHeight);
    window->ShowHandCard(1, Plums, 2);
    ImageControl* small = window->PileImage(8);
    const QImage expected = ex::HandCard(lists, Plums, 2);
    QCOMPARE(ex::FirstDifference(small->Picture(), expected), QString());
    // Picture gives the full 80 x 100 image, whereas grab renders the control as it appears,
    // scaled into 40 x 50.
    const QImage onScreen = small->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.size(), QSize(40, 50));
    QVERIFY(ex::IsHalfSizeOf(onScreen, expected));

    window->ClearHandCard(1);
    QCOMPARE(ex::FirstDifference(small->Picture(), ex::Blank(80, 100)), QString());
}

// Each place is 5 pixels above the top left corner of the seat's large picture in
// controlTable_data: imPlayer1 at (0, 136) gives (0, 131), and imMe at (224, 304) gives (224,
// 299).
void MainWindowTest::turnMarker_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("Tipsu") << 0 << QPoint(0, 131);
    QTest::newRow("Rontti") << 1 << QPoint(208, 27);
    QTest::newRow("Gunhilde") << 2 << QPoint(448, 163);
    QTest::newRow("human") << 3 << QPoint(224, 299);
}

void MainWindowTest::turnMarker()
{
    QFETCH(int, seat);
    QFETCH(QPoint, place);
    window->MoveTurnMarker(seat);
    QCOMPARE(window->lblVuoro->pos(), place);
}

// These two controls stand near the right and bottom edges, where an anchor or a layout would
// show. At 300 x 200 both lie outside the window, and they must stay there all the same. Positions
// are read once, after both resizes.
void MainWindowTest::resizingMovesNoControl()
{
    const QPoint before = window->btnQuit->pos();
    const QPoint aboutBefore = window->imAbout->pos();
    window->resize(300, 200);
    window->resize(1000, 800);
    QCOMPARE(window->btnQuit->pos(), before);
    QCOMPARE(window->imAbout->pos(), aboutBefore);
}

// The human's lemon goes on pile 2, beside the lemons on piles 0 and 1, and wins three cards from
// each opponent. Their stocks fall from 10 to 7, and the human's 5 grows by 9 to 14.
void MainWindowTest::humanPayoutShowsTheTableUnderItsMessage()
{
    TableState& s = window->GameRules().State();
    ClearTable(s);
    Fill(s, 0, {Lemons});
    Fill(s, 1, {Lemons});
    Fill(s, 2, {Plums});
    for (int seat = 0; seat < 3; ++seat)
        FillWith(s, StockOf(seat), 10, Cherries);
    FillWith(s, StockOf(HumanSeat), 5, Bar);
    s.turn = HumanSeat;
    s.cardInHand = 1;
    s.handCard = Lemons;
    s.drawnThisTurn = 1;
    window->ShowPiles();
    window->ShowHandCard(HumanSeat, Lemons, 0);

    // While the payout's message is open, the three lemons are on the table
    // and no card has moved yet.
    QStringList seenWhileOpen;
    // Runs while the box is open. The differences are gathered as strings and compared after the
    // click, since a failed QCOMPARE in here would return from the lambda alone and let the test
    // go on.
    answerer->SetInspector([&](QMessageBox&, const ShownBox&) {
        seenWhileOpen << ex::FirstDifference(window->PileImage(2)->Picture(), ex::TablePile(lists, Lemons, 2))
                      << ex::FirstDifference(window->PileImage(StockOf(0))->Picture(), ex::Stock(lists, 10))
                      << ex::FirstDifference(window->PileImage(7 + HumanSeat)->Picture(), ex::Blank(80, 100));
    });
    // Set before the click, because the click does not return until the modal message has been
    // answered.
    answerer->Answer(QStringLiteral("OK"));
    // The picture names count from 1 and the piles from 0, so imKuvio3 is pile 2.
    QTest::mouseClick(window->imKuvio3, Qt::LeftButton, {}, QPoint(40, 50));

    QCOMPARE(answerer->Boxes().size(), size_t(1));
    const ShownBox& box = answerer->Boxes().front();
    QCOMPARE(box.caption, QStringLiteral("Tipsun Tärpit"));
    QCOMPARE(box.text, FromUtf8(texts::Payout[Lemons]));
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(seenWhileOpen, (QStringList{QString(), QString(), QString()}));

    // After it: three cards from every opponent, and all piles redrawn with
    // the winning lemon turned to the bottom of pile 2.
    QCOMPARE(s.StockSize(HumanSeat), 14);
    for (int seat = 0; seat < 3; ++seat)
        QCOMPARE(ex::FirstDifference(window->PileImage(StockOf(seat))->Picture(), ex::Stock(lists, 7)), QString());
    QCOMPARE(ex::FirstDifference(window->PileImage(StockOf(HumanSeat))->Picture(), ex::Stock(lists, 14)), QString());
    // Pile 2 held a plum with the lemon on top. With the lemon turned under, the plum shows and
    // the count stays 2.
    QCOMPARE(ex::FirstDifference(window->PileImage(2)->Picture(), ex::TablePile(lists, Plums, 2)), QString());
    QCOMPARE(s.wonThisTurn, 1);
}

// No click drives this test: seat 0 is to move with a lemon in hand, and the window's ticker makes
// the moves. The ticker must stand still while the message is open and run again afterwards, and
// the payout alone must not end the turn.
void MainWindowTest::computerTurnDrivenByTicks()
{
    TableState& s = window->GameRules().State();
    ClearTable(s);
    Fill(s, 0, {Lemons});
    Fill(s, 1, {Lemons});
    Fill(s, 2, {Plums});
    for (int seat = 0; seat < SeatCount; ++seat)
        FillWith(s, StockOf(seat), 6, Oranges);
    s.turn = 0;
    s.cardInHand = 1;
    s.handCard = Lemons;  // completes the pair on piles 0 and 1
    s.drawnThisTurn = 1;
    // Switched off by hand, since the turn was written straight into the state.
    window->SetPlayButtonsEnabled(false);
    window->ShowPiles();

    // Starts as true, so that the check below fails if the inspector never ran.
    bool tickerRanWhileOpen = true;
    answerer->SetInspector([&](QMessageBox&, const ShownBox&) { tickerRanWhileOpen = window->Ticker->Enabled(); });
    answerer->Answer(QStringLiteral("OK"));
    QVERIFY(answerer->WaitForBoxes(1, 3000));
    QCOMPARE(answerer->Texts(), QStringList{FromUtf8(texts::Payout[Lemons])});
    QVERIFY(!tickerRanWhileOpen);
    QVERIFY(window->Ticker->Enabled());
    QCOMPARE(s.turn, 0);

    // The tick after a payout passes; the next seat's first card is drawn at once.
    QTRY_COMPARE_WITH_TIMEOUT(s.turn, 1, 3000);
    QCOMPARE(s.cardInHand, 1);
    QCOMPARE(window->lblVuoro->pos(), QPoint(208, 27));
    QVERIFY(!window->btnUusi->isEnabled());
    QVERIFY(!window->btnPass->isEnabled());
    QCOMPARE(answerer->Boxes().size(), size_t(1));
}

void MainWindowTest::refusalsOfTheButtons()
{
    TableState& s = window->GameRules().State();
    // A copy, because s refers to the live table and would change along with it.
    const TableState before = s;
    answerer->Answer({QStringLiteral("OK"), QStringLiteral("OK")});
    QTest::mouseClick(window->btnUusi, Qt::LeftButton);
    QTest::mouseClick(window->btnPass, Qt::LeftButton);
    QCOMPARE(answerer->Texts(), (QStringList{FromUtf8(texts::PlaceFirst), FromUtf8(texts::PlaceFirst)}));
    QCOMPARE(s.StockSize(HumanSeat), before.StockSize(HumanSeat));

    // With every table pile holding a card, a click on any of them places the
    // card, and the next draw is marked "2.". The fixed deal's first card
    // makes no three equal tops on pile 2, so the turn goes on.
    QVERIFY(!(s.handCard == s.Top(0) && s.handCard == s.Top(2)));
    QTest::mouseClick(window->imKuvio2, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(s.cardInHand, 0);
    QCOMPARE(s.pileSize[1], 2);
    QCOMPARE(ex::FirstDifference(window->PileImage(10)->Picture(), ex::Blank(80, 100)), QString());
    QTest::mouseClick(window->btnUusi, Qt::LeftButton);
    QCOMPARE(s.drawnThisTurn, 2);
    // The mark counts from 0: the first draw of a turn is mark 0, as in startUp, and the second is
    // mark 1.
    QCOMPARE(ex::FirstDifference(window->PileImage(10)->Picture(), ex::HandCard(lists, s.handCard, 1)), QString());

    // An empty table pile must be filled first.
    answerer->Clear();
    // Setting the count is enough to empty the pile, as it says how many entries of pileCards are
    // in use.
    s.pileSize[1] = 0;
    answerer->Answer(QStringLiteral("OK"));
    QTest::mouseClick(window->imKuvio1, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(answerer->Texts(), QStringList{FromUtf8(texts::FillEmptyFirst)});
    QCOMPARE(s.cardInHand, 1);
    QTest::mouseClick(window->imKuvio2, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(s.pileSize[1], 1);
    QCOMPARE(s.cardInHand, 0);
}

void MainWindowTest::clicksOutsideTheHumansTurnDoNothing()
{
    TableState& s = window->GameRules().State();
    // With the ticker running, a tick in seat 0's turn could play the card in hand and change the
    // piles without any click.
    window->SetTickerEnabled(false);
    // The two cases are a computer's turn in a running game and the human's turn in a stopped one.
    // The click must be ignored in both, without a message.
    for (auto [turn, gameOn] : {std::pair{0, 1}, std::pair{HumanSeat, 0}}) {
        s.turn = turn;
        s.gameOn = gameOn;
        const int size = s.pileSize[0];
        QTest::mouseClick(window->imKuvio1, Qt::LeftButton, {}, QPoint(10, 10));
        // Lets pending events run, so that an effect the click had only posted would show before
        // the checks.
        QTest::qWait(50);
        QCOMPARE(s.pileSize[0], size);
        QCOMPARE(s.cardInHand, 1);
    }
    QVERIFY(answerer->Boxes().empty());
}

TIPSU_QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
