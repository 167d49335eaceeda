// The commands outside play, through the real window and its boxes: stop,
// new game, quit, rules and about, in every state they can meet.

#include "ExpectedPictures.h"
#include "Messages.h"
#include "ModalAnswerer.h"
#include "TableSetup.h"
#include "Texts.h"
#include "Tipsumain.h"
#include "ToolkitTestMain.h"

#include <QCloseEvent>
#include <QtTest>
#include <memory>

using namespace tipsu;
using tipsu::test::ModalAnswerer;
using tipsu::test::ShownBox;
namespace ex = tipsu::expected;

namespace {

// Counts the close events that reach the main window.
class CloseCounter : public QObject {
public:
    // Goes on counting from one window to the next, so init sets it back to 0.
    int closes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        // False lets the event go on to the window, so counting does not stop it from closing.
        return false;
    }
};

// Stopped and Won both mean that no game is on; they differ in the turn marker, which a stop hides
// and a win leaves showing.
enum class Setup { GameOn, Stopped, Won };

}  // namespace

// Needed for the setup column of the state table, and must come before the first use there.
Q_DECLARE_METATYPE(Setup)

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // what an earlier one did to the window.
    void init()
    {
        // Set anew before the window is built from it, so that the rows start from the same deal.
        random = test::FixedDeal();
        window = std::make_unique<TfrmMain>(random);
        window->installEventFilter(&closeCounter);
        closeCounter.closes = 0;
        window->show();
        answerer = std::make_unique<ModalAnswerer>();
    }
    void cleanup()
    {
        // Taken down in the reverse of the order in init.
        answerer.reset();
        window.reset();
    }

    void stateTable_data();
    void stateTable();
    void newGameAfterStopDealsFromTheLastOrder();
    void noComputerMoveWhileABoxIsOpen();

private:
    void Prepare(Setup setup, bool tickerOn);

    ClockRandom random;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<ModalAnswerer> answerer;
    CloseCounter closeCounter;
    ex::Lists lists;
};

void CommandsTest::Prepare(Setup setup, bool tickerOn)
{
    TableState& s = window->GameRules().State();
    // GameOn needs no change, as a new window already has a game running.
    if (setup != Setup::GameOn) {
        // What a confirmed stop or a win leaves behind.
        s.gameOn = 0;
        window->SetPlayButtonsEnabled(false);
        if (setup == Setup::Stopped)
            window->SetTurnMarkerVisible(false);
    }
    // Set apart from the setup, so a row can pair a stopped game with a running timer and show
    // whether a command leaves the timer alone.
    window->SetTickerEnabled(tickerOn);
}

void CommandsTest::stateTable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("tickerBefore");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("boxes");       // caption|text of each box shown
    QTest::addColumn<int>("gameOn");
    QTest::addColumn<bool>("buttonsOn");
    QTest::addColumn<bool>("markerShown");
    QTest::addColumn<bool>("tickerAfter");
    QTest::addColumn<bool>("closed");

    // Captions and texts are joined with a bar, the same form stateTable builds from the boxes it
    // saw.
    const QString confirm = QStringLiteral("Vahvistus|") + FromUtf8(texts::ConfirmStop);
    const QString title = QStringLiteral("Tipsun Tärpit|");
    const QString yes = QStringLiteral("Kyllä");
    const QString no = QStringLiteral("Ei");
    const QString ok = QStringLiteral("OK");

    // After the boxes come the game flag, the play buttons, the marker, the timer and the close. A
    // confirmed stop turns off the first four and leaves the window open.
    QTest::newRow("stop, game on, Yes") << "stop" << Setup::GameOn << true << yes << QStringList{confirm}
                                        << 0 << false << false << false << false;
    QTest::newRow("stop, game on, No") << "stop" << Setup::GameOn << true << no << QStringList{confirm}
                                       << 1 << true << true << true << false;
    // Closing the question without pressing a button has the same outcome as No.
    QTest::newRow("stop, game on, box closed") << "stop" << Setup::GameOn << true << ModalAnswerer::CloseWindow
                                               << QStringList{confirm} << 1 << true << true << true << false;
    // With no game to stop there is no question, and the timer keeps running as it was.
    QTest::newRow("stop, no game") << "stop" << Setup::Stopped << true << QString() << QStringList{}
                                   << 0 << false << false << true << false;
    QTest::newRow("new game, game on") << "new" << Setup::GameOn << true << ok
                                       << QStringList{title + FromUtf8(texts::NoNewGameDuringGame)}
                                       << 1 << true << true << true << false;
    // Paired with the row above: after the box the timer returns to its earlier state, on or off,
    // and is not simply switched on.
    QTest::newRow("new game, game on, timer off") << "new" << Setup::GameOn << false << ok
                                                  << QStringList{title + FromUtf8(texts::NoNewGameDuringGame)}
                                                  << 1 << true << true << false << false;
    QTest::newRow("new game after a stop") << "new" << Setup::Stopped << false << QString() << QStringList{}
                                           << 1 << true << true << false << false;
    // The timer is on before and off after: a new game stops it, since the human plays first.
    QTest::newRow("new game after a win") << "new" << Setup::Won << true << QString() << QStringList{}
                                          << 1 << true << true << false << false;
    // Quitting closes the window and stops the timer but does not end the game in the state, so
    // the flag, the buttons and the marker stay as they were.
    QTest::newRow("quit, game on, Yes") << "quit" << Setup::GameOn << true << yes << QStringList{confirm}
                                        << 1 << true << true << false << true;
    QTest::newRow("quit, game on, No") << "quit" << Setup::GameOn << true << no << QStringList{confirm}
                                       << 1 << true << true << true << false;
    // Without a game on, the window closes with no question asked.
    QTest::newRow("quit, no game") << "quit" << Setup::Stopped << true << QString() << QStringList{}
                                   << 0 << false << false << false << true;
    QTest::newRow("rules, game on") << "help" << Setup::GameOn << true << ok
                                    << QStringList{title + FromUtf8(texts::RulesText)} << 1 << true << true << true << false;
    QTest::newRow("rules, no game, timer off") << "help" << Setup::Stopped << false << ok
                                               << QStringList{title + FromUtf8(texts::RulesText)}
                                               << 0 << false << false << false << false;
    QTest::newRow("about, game on") << "about" << Setup::GameOn << true << ok
                                    << QStringList{title + FromUtf8(texts::AboutText)} << 1 << true << true << true << false;
    // After a win the buttons are off but the marker still shows, and the box must leave both so.
    QTest::newRow("about, after a win") << "about" << Setup::Won << true << ok
                                        << QStringList{title + FromUtf8(texts::AboutText)} << 0 << false << true << true << false;
}

void CommandsTest::stateTable()
{
    QFETCH(QString, command);
    QFETCH(Setup, setup);
    QFETCH(bool, tickerBefore);
    QFETCH(QString, answer);
    QFETCH(QStringList, boxes);
    QFETCH(int, gameOn);
    QFETCH(bool, buttonsOn);
    QFETCH(bool, markerShown);
    QFETCH(bool, tickerAfter);
    QFETCH(bool, closed);

    Prepare(setup, tickerBefore);
    // Rows without an answer expect no box; one that opened anyway would show up in the comparison
    // of the lists below.
    if (!answer.isEmpty())
        answerer->Answer(answer);
    // Starts true and can only turn false, so a single box seen with the timer running fails the
    // row, and a row without boxes passes.
    bool tickerOffWhileOpen = true;
    answerer->SetInspector([&](QMessageBox&, const ShownBox&) {
        tickerOffWhileOpen = tickerOffWhileOpen && !window->Ticker->Enabled();
    });

    // Same order as the names below, because a command's index in one list picks the button from
    // the other. A new command word in the data must be added to both, or indexOf gives -1.
    QPushButton* buttons[] = {window->btnStop, window->btnNew, window->btnQuit, window->btnHelp};
    const QStringList names{QStringLiteral("stop"), QStringLiteral("new"), QStringLiteral("quit"),
                            QStringLiteral("help")};
    // About is opened by clicking a picture, not a button, so it stands outside the lists.
    if (command == QLatin1String("about"))
        QTest::mouseClick(window->imAbout, Qt::LeftButton, {}, QPoint(16, 16));
    else
        QTest::mouseClick(buttons[names.indexOf(command)], Qt::LeftButton);

    QStringList shown;
    for (const ShownBox& box : answerer->Boxes()) {
        shown << box.caption + QLatin1Char('|') + box.text;
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        // The caption tells the two kinds apart: the confirmation has Kyllä and Ei, a message only
        // OK.
        const QStringList expectedButtons = box.caption == QLatin1String("Vahvistus")
            ? QStringList{QStringLiteral("Kyllä"), QStringLiteral("Ei")}
            : QStringList{QStringLiteral("OK")};
        QCOMPARE(box.buttons, expectedButtons);
        if (box.caption == QLatin1String("Vahvistus"))
            QCOMPARE(box.defaultButton, QStringLiteral("Kyllä"));
    }
    // Comparing whole lists checks the number and the order of the boxes as well as their wording.
    QCOMPARE(shown, boxes);
    QVERIFY(tickerOffWhileOpen);

    const TableState& s = window->State();
    QCOMPARE(s.gameOn, gameOn);
    QCOMPARE(window->btnUusi->isEnabled(), buttonsOn);
    QCOMPARE(window->btnPass->isEnabled(), buttonsOn);
    // Asked relative to the window, because after a quit the window itself is hidden and isVisible
    // would be false whatever the marker's own state.
    QCOMPARE(window->lblVuoro->isVisibleTo(window.get()), markerShown);
    QCOMPARE(window->Ticker->Enabled(), tickerAfter);
    // Only whether a close event came matters here, not how many.
    QCOMPARE(closeCounter.closes > 0, closed);
}

void CommandsTest::newGameAfterStopDealsFromTheLastOrder()
{
    // A reference to the live state, so after the click it shows the new deal.
    TableState& s = window->GameRules().State();
    // A stopped game that left a card showing in an opponent's hand.
    window->ShowHandCard(1, Bar, 2);
    Prepare(Setup::Stopped, false);
    // The old order is copied out, as the new game deals into the same array.
    int deckBefore[DeckSize];
    std::copy(std::begin(s.deck), std::end(s.deck), deckBefore);

    QTest::mouseClick(window->btnNew, Qt::LeftButton);

    QVERIFY(answerer->Boxes().empty());
    // The order must have changed while the cards stay the same. This comparison has to come
    // before the sorting, which destroys the old order.
    QVERIFY(!std::equal(std::begin(s.deck), std::end(s.deck), deckBefore));
    std::sort(std::begin(deckBefore), std::end(deckBefore));
    int deckAfter[DeckSize];
    std::copy(std::begin(s.deck), std::end(s.deck), deckAfter);
    std::sort(std::begin(deckAfter), std::end(deckAfter));
    // Sorted, both decks must match card for card, so none was lost or doubled in the shuffle.
    QVERIFY(std::equal(std::begin(deckAfter), std::end(deckAfter), deckBefore));

    for (int seat = 0; seat < SeatCount; ++seat) {
        // The human's hand picture shows the card at index 3 of the new deck; the other three must
        // be blank, including seat 1's, where a card was left showing.
        const QImage expected = seat == HumanSeat ? ex::HandCard(lists, s.deck[3], 0) : ex::Blank(80, 100);
        // The hand pictures follow one another from index 7, in seat order.
        QCOMPARE(ex::FirstDifference(window->PileImage(7 + seat)->Picture(), expected), QString());
    }
    QCOMPARE(window->lblVuoro->pos(), QPoint(224, 299));
    QVERIFY(window->lblVuoro->isVisible());
    // No computer moves until the human's first pass starts the timer.
    QVERIFY(!window->Ticker->Enabled());
}

void CommandsTest::noComputerMoveWhileABoxIsOpen()
{
    TableState& s = window->GameRules().State();
    // Hand the turn to Tipsu as the human's pass would.
    QTest::mouseClick(window->imKuvio1, Qt::LeftButton, {}, QPoint(10, 10));
    // Passing gives the turn to seat 0, which the next line makes sure of before the rest relies
    // on it.
    QTest::mouseClick(window->btnPass, Qt::LeftButton);
    QCOMPARE(s.turn, 0);
    // The cards on the three table piles together; a card laid by a computer player changes the
    // sum.
    const int placedBefore = s.pileSize[0] + s.pileSize[1] + s.pileSize[2];

    // No pile count can be -1, so the comparison fails if the inspector never ran.
    int placedWhileOpen = -1;
    answerer->SetInspector([&](QMessageBox&, const ShownBox&) {
        // The wait runs the event loop while the box is open, so a timer left on would get its
        // chance to tick and lay a card.
        QTest::qWait(1200);  // two periods of the timer
        placedWhileOpen = s.pileSize[0] + s.pileSize[1] + s.pileSize[2];
    });
    // Queued before the click, because the box opens and is answered during it.
    answerer->Answer(QStringLiteral("OK"));
    QTest::mouseClick(window->btnHelp, Qt::LeftButton);
    QCOMPARE(placedWhileOpen, placedBefore);
    // Checked straight after the box: the timer must be running again without any further move by
    // the human.
    QVERIFY(window->Ticker->Enabled());
    // The computer moves again once the box is closed.
    QTRY_VERIFY_WITH_TIMEOUT(s.pileSize[0] + s.pileSize[1] + s.pileSize[2] != placedBefore || s.turn != 0, 3000);
}

TIPSU_QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
