// The game without a mouse, on the offscreen platform: the keys that do what
// a click does, and where the focus stands as the turns go round and the
// game ends. What a screen reader is told is SpeechTest's.

#include "Accessibility.h"
#include "KeyPress.h"
#include "Messages.h"
#include "ModalAnswerer.h"
#include "TableSetup.h"
#include "Texts.h"
#include "Tipsumain.h"
#include "ToolkitTestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tipsu;
using tipsu::test::ModalAnswerer;

namespace {

// A table laid by hand: tops of the three table piles (0 for an empty one),
// every stock full of bells, and the seat to move with a card in hand or
// none. Nothing is drawn through the rules, so nothing is announced.
void LayTable(TfrmMain& window, int seat, std::array<int, 3> tops, int cardInHand)
{
    tipsu::test::LayTurn(window.GameRules().State(), seat, tops, cardInHand);
}

QString Text(std::string_view text)
{
    return FromUtf8(text);
}

}  // namespace

// Every key press that reaches the application, as a screen reader's bridge
// would see it.
class KeyPressesSeen : public QObject {
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() && keys.isEmpty())
            keys << static_cast<QKeyEvent*>(event)->key();
        return false;
    }
};

class KeysAndFocusTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pileKeysDoWhatClicksDo_data();
    void pileKeysDoWhatClicksDo();
    void commandKeys_data();
    void commandKeys();
    void keysInABoxGoToTheBox();
    void focusGoesRoundWithTheTurn();
    void focusAfterTheGameEnds_data();
    void focusAfterTheGameEnds();

private:
    void Press(int key, int modifiers = 0);

    ClockRandom random;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<ModalAnswerer> answerer;
};

void KeysAndFocusTest::init()
{
    random = test::FixedDeal();
    window = std::make_unique<TfrmMain>(random);
    answerer = std::make_unique<ModalAnswerer>();
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The first deal's words are spoken once the event loop runs.
    QTest::qWait(10);
}

void KeysAndFocusTest::cleanup()
{
    answerer.reset();
    window.reset();
}

void KeysAndFocusTest::Press(int key, int modifiers)
{
    tipsu::test::PressInWindow(window.get(), key, modifiers);
}

void KeysAndFocusTest::pileKeysDoWhatClicksDo_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("laidOn");  // -1: the card stays in hand
    QTest::addColumn<QString>("box");

    const int keypad = Qt::KeypadModifier;
    QTest::newRow("1") << int(Qt::Key_1) << 0 << "plum in hand" << 0 << "";
    QTest::newRow("2") << int(Qt::Key_2) << 0 << "plum in hand" << 1 << "";
    QTest::newRow("3") << int(Qt::Key_3) << 0 << "plum in hand" << 2 << "";
    QTest::newRow("keypad 1") << int(Qt::Key_1) << keypad << "plum in hand" << 0 << "";
    QTest::newRow("keypad 3") << int(Qt::Key_3) << keypad << "plum in hand" << 2 << "";
    QTest::newRow("a full pile while one is empty")
        << int(Qt::Key_2) << 0 << "pile 3 empty" << -1 << Text(texts::FillEmptyFirst);
    QTest::newRow("no card in hand") << int(Qt::Key_1) << 0 << "hand empty" << -1 << Text(texts::DrawOrPass);
    QTest::newRow("a computer's turn") << int(Qt::Key_1) << 0 << "Tipsu to move" << -1 << "";
    QTest::newRow("after the game") << int(Qt::Key_1) << keypad << "game over" << -1 << "";
    QTest::newRow("4 is no pile") << int(Qt::Key_4) << 0 << "plum in hand" << -1 << "";
}

void KeysAndFocusTest::pileKeysDoWhatClicksDo()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, table);
    QFETCH(int, laidOn);
    QFETCH(QString, box);

    if (table == QLatin1String("pile 3 empty"))
        LayTable(*window, HumanSeat, {Cherries, Lemons, NoCard}, Plums);
    else if (table == QLatin1String("hand empty"))
        LayTable(*window, HumanSeat, {Cherries, Lemons, Oranges}, NoCard);
    else if (table == QLatin1String("Tipsu to move"))
        LayTable(*window, 0, {Cherries, Lemons, Oranges}, Plums);
    else
        LayTable(*window, HumanSeat, {Cherries, Lemons, Oranges}, Plums);
    if (table == QLatin1String("game over"))
        window->GameRules().State().gameOn = 0;
    const TableState before = window->State();
    QSignalSpy clicks1(window->imKuvio1, &ImageControl::clicked);
    QSignalSpy clicks2(window->imKuvio2, &ImageControl::clicked);
    QSignalSpy clicks3(window->imKuvio3, &ImageControl::clicked);
    // A screen reader hears the keys through a filter of the application's,
    // installed after the window's: the digit reaches it as a key press (a
    // shortcut would have taken it before), so the reader can stop its
    // speech for it as for any other key.
    KeyPressesSeen reader;
    qApp->installEventFilter(&reader);

    Press(key, modifiers);

    qApp->removeEventFilter(&reader);
    QCOMPARE(reader.keys, QList<int>{key});

    // A digit key is a click on its pile, and only that: the rules decide.
    const int pressed = key == Qt::Key_4 ? -1 : key - Qt::Key_1;
    QCOMPARE(clicks1.count() + clicks2.count() + clicks3.count(), pressed < 0 ? 0 : 1);
    const TableState& s = window->State();
    for (int pile = 0; pile < TablePileCount; ++pile) {
        const int grown = pile == laidOn ? 1 : 0;
        QCOMPARE(s.pileSize[pile], before.pileSize[pile] + grown);
    }
    if (laidOn >= 0) {
        QCOMPARE(s.Top(laidOn), int(Plums));
        QCOMPARE(s.cardInHand, 0);
    } else {
        QCOMPARE(s.cardInHand, before.cardInHand);
    }
    QCOMPARE(answerer->Texts(), box.isEmpty() ? QStringList() : QStringList{box});
}

void KeysAndFocusTest::commandKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("gameOn");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("caption");  // empty: no box
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stillOpen");

    const QString title = QString::fromUtf8(AppTitle);
    const QString confirm = Text(texts::ConfirmCaption);
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("F1 during a game") << int(Qt::Key_F1) << 0 << true << "OK" << title << Text(texts::RulesText) << true;
    QTest::newRow("F1 with no game") << int(Qt::Key_F1) << 0 << false << "OK" << title << Text(texts::RulesText) << true;
    QTest::newRow("Ctrl+N during a game")
        << int(Qt::Key_N) << ctrl << true << "OK" << title << Text(texts::NoNewGameDuringGame) << true;
    QTest::newRow("Ctrl+N with no game") << int(Qt::Key_N) << ctrl << false << "" << "" << "" << true;
    QTest::newRow("Ctrl+Q answered Ei") << int(Qt::Key_Q) << ctrl << true << "Ei" << confirm << Text(texts::ConfirmStop)
                                        << true;
    QTest::newRow("Ctrl+Q answered Kyllä")
        << int(Qt::Key_Q) << ctrl << true << "Kyllä" << confirm << Text(texts::ConfirmStop) << false;
    QTest::newRow("Ctrl+Q with no game") << int(Qt::Key_Q) << ctrl << false << "" << "" << "" << false;
}

void KeysAndFocusTest::commandKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, gameOn);
    QFETCH(QString, answer);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(bool, stillOpen);

    window->GameRules().State().gameOn = gameOn ? 1 : 0;
    if (!answer.isEmpty())
        answerer->Answer(answer);

    Press(key, modifiers);

    QCOMPARE(answerer->Captions(), caption.isEmpty() ? QStringList() : QStringList{caption});
    QCOMPARE(answerer->Texts(), text.isEmpty() ? QStringList() : QStringList{text});
    QCOMPARE(window->isVisible(), stillOpen);
    if (key == Qt::Key_N && !gameOn) {
        // A new game was dealt, its first card drawn, and the draw at hand.
        QCOMPARE(window->State().gameOn, 1);
        QCOMPARE(window->State().cardInHand, 1);
        QTRY_COMPARE(window->focusWidget(), window->btnUusi);
    }
}

void KeysAndFocusTest::keysInABoxGoToTheBox()
{
    LayTable(*window, HumanSeat, {Cherries, Lemons, Oranges}, Plums);
    answerer->SetInspector([](QMessageBox& box, const tipsu::test::ShownBox&) {
        QTest::keyClick(&box, Qt::Key_1);
        QTest::keyClick(&box, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_F1);
    });
    answerer->Answer(QStringLiteral("OK"));

    Press(Qt::Key_F1);

    // One box, the rules; the pile key and the quit key reached no window.
    QCOMPARE(answerer->Texts(), QStringList{Text(texts::RulesText)});
    QCOMPARE(window->State().cardInHand, 1);
    QVERIFY(window->isVisible());
}

void KeysAndFocusTest::focusGoesRoundWithTheTurn()
{
    LayTable(*window, HumanSeat, {Cherries, Lemons, Oranges}, NoCard);
    window->btnPass->setFocus(Qt::TabFocusReason);

    Press(Qt::Key_Space);

    // The pass greys the focused button; the focus goes to no other command.
    TableState& s = window->GameRules().State();
    QCOMPARE(s.turn, 0);
    QCOMPARE(window->focusWidget(), window->playStatus);
    const TableState before = s;
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        Press(key);
    QVERIFY(answerer->Boxes().empty());
    QCOMPARE(s.turn, before.turn);
    QCOMPARE(s.cardInHand, before.cardInHand);
    QCOMPARE(window->focusWidget(), window->playStatus);

    // The computers play their turns; whatever boxes come are answered.
    for (int tick = 0; tick < 200 && s.turn != HumanSeat && s.gameOn == 1; ++tick)
        window->DoThings();
    QCOMPARE(s.turn, HumanSeat);
    QTRY_COMPARE(window->focusWidget(), window->btnUusi);
}

void KeysAndFocusTest::focusAfterTheGameEnds_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the human wins") << "win";
    QTest::newRow("the game is stopped") << "stop";
}

void KeysAndFocusTest::focusAfterTheGameEnds()
{
    QFETCH(QString, end);

    TableState& s = window->GameRules().State();
    if (end == QLatin1String("win")) {
        // Cherries onto a pair of cherries take the last card of every opponent.
        LayTable(*window, HumanSeat, {Cherries, Cherries, Lemons}, Cherries);
        for (int seat = 0; seat < HumanSeat; ++seat) {
            s.pileSize[StockOf(seat)] = 0;
            s.PutOnTop(StockOf(seat), Bells);
        }
        window->btnUusi->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_3);
        QCOMPARE(answerer->Texts().last(), Text(texts::HumanWon));
    } else {
        window->btnStop->setFocus(Qt::TabFocusReason);
        answerer->Answer(QStringLiteral("Kyllä"));
        Press(Qt::Key_Space);
        QCOMPARE(answerer->Captions(), QStringList{Text(texts::ConfirmCaption)});
    }
    QCOMPARE(s.gameOn, 0);
    QCOMPARE(window->focusWidget(), window->playStatus);

    // A stray key there runs nothing: no box, no new game, no end of the program.
    answerer->Clear();
    for (int key : {Qt::Key_Space, Qt::Key_Return})
        Press(key);
    QVERIFY(answerer->Boxes().empty());
    QCOMPARE(s.gameOn, 0);
    QVERIFY(window->isVisible());
}

TIPSU_QTEST_MAIN(KeysAndFocusTest)
#include "KeysAndFocusTest.moc"
