// The real window with one message box that fails (std::bad_alloc): the
// error box appears, and afterwards the game goes on as it would have, with
// the timer running and the computer opponents moving again.

#include "Accessibility.h"
#include "Words.h"
#include "Messages.h"
#include "ModalAnswerer.h"
#include "TableSetup.h"
#include "Texts.h"
#include "Tipsumain.h"
#include "ToolkitTestMain.h"

#include <QtTest>
#include <memory>
#include <new>

using namespace tipsu;
using tipsu::test::ModalAnswerer;
using tipsu::test::ShownBox;

namespace {

// The game's window whose next message box, either kind, throws.
class FailingWindow : public TfrmMain {
public:
    using TfrmMain::TfrmMain;

    bool failNextBox = false;
    bool failNextHandCard = false;

    void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) override
    {
        if (failNextHandCard) {
            failNextHandCard = false;
            throw std::bad_alloc();
        }
        TfrmMain::ShowHandCard(seat, card, ordinal);
    }

    void ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat) override
    {
        FailIfAsked();
        TfrmMain::ShowMessage(text, kind, seat);
    }
    bool AskYesNo(const std::string& question) override
    {
        FailIfAsked();
        return TfrmMain::AskYesNo(question);
    }

private:
    void FailIfAsked()
    {
        if (failNextBox) {
            failNextBox = false;
            throw std::bad_alloc();
        }
    }
};

int TableCards(const TableState& s) { return s.pileSize[0] + s.pileSize[1] + s.pileSize[2]; }

}  // namespace

class FailureTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        random = test::FixedDeal();
        window = std::make_unique<FailingWindow>(random);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        answerer = std::make_unique<ModalAnswerer>();
    }
    void cleanup()
    {
        answerer.reset();
        window.reset();
    }

    void commandDuringAComputersTurn_data();
    void commandDuringAComputersTurn();
    void payoutOfAComputer();
    void newGameWhoseDrawFails();

private:
    // Checks the one error box: the game's caption, the error's text.
    void ExpectErrorBox(const ShownBox& box)
    {
        QCOMPARE(box.caption, QString::fromUtf8(AppTitle));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, QStringLiteral("Muisti loppui."));
    }

    // Tipsu to move with its first card of the turn in hand over the table
    // piles given, every stock six cherries; the timer stopped.
    void TipsuToMove(std::initializer_list<int> pile0, std::initializer_list<int> pile1,
                     std::initializer_list<int> pile2, int card)
    {
        TableState& s = window->GameRules().State();
        window->SetTickerEnabled(false);
        test::ClearTable(s);
        test::Fill(s, 0, pile0);
        test::Fill(s, 1, pile1);
        test::Fill(s, 2, pile2);
        for (int seat = 0; seat < SeatCount; ++seat)
            test::FillWith(s, StockOf(seat), 6, Cherries);
        s.gameOn = 1;
        s.turn = 0;
        s.handCard = card;
        s.cardInHand = 1;
        s.drawnThisTurn = 1;
        window->SetPlayButtonsEnabled(false);
        window->ShowPiles();
        window->ShowHandCard(0, card, 0);
    }

    ClockRandom random;
    std::unique_ptr<FailingWindow> window;
    std::unique_ptr<ModalAnswerer> answerer;
};

void FailureTest::commandDuringAComputersTurn_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Ohjeet") << QStringLiteral("btnHelp");
    QTest::newRow("about picture") << QStringLiteral("imAbout");
    QTest::newRow("Uusi peli, refused") << QStringLiteral("btnNew");
    QTest::newRow("Keskeytä peli") << QStringLiteral("btnStop");
    QTest::newRow("Ulos") << QStringLiteral("btnQuit");
}

void FailureTest::commandDuringAComputersTurn()
{
    QFETCH(QString, command);
    TableState& s = window->GameRules().State();
    // A plum over three different tops: its next tick lays the plum, and no
    // payout can come of it.
    TipsuToMove({Lemons}, {Bells}, {Bar}, Plums);
    window->SetTickerEnabled(true);
    const int placedBefore = TableCards(s);

    // No computer moves while the error box is open.
    int placedWhileOpen = -1;
    answerer->SetInspector([&](QMessageBox&, const ShownBox&) {
        QTest::qWait(1200);  // two periods of the timer
        placedWhileOpen = TableCards(s);
    });
    answerer->Answer(QStringLiteral("OK"));
    window->failNextBox = true;
    auto* control = window->findChild<QWidget*>(command);
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton);
    QVERIFY(answerer->WaitForBoxes(1));
    QCOMPARE(answerer->Boxes().size(), 1u);
    ExpectErrorBox(answerer->Boxes()[0]);
    QCOMPARE(placedWhileOpen, placedBefore);

    // Everything as the command found it, and the computer moves on.
    answerer->SetInspector(nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(s.gameOn, 1);
    QVERIFY(window->Ticker->Enabled());
    QVERIFY(!window->btnUusi->isEnabled());
    QVERIFY(!window->btnPass->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(TableCards(s) != placedBefore || s.turn != 0, 3000);
}

// Tipsu completes lemons and the payout message fails: the lemon is back in
// its hand, and the next tick lays it again and pays.
void FailureTest::payoutOfAComputer()
{
    TableState& s = window->GameRules().State();
    TipsuToMove({Plums, Lemons}, {Bells, Lemons}, {Bar}, Lemons);

    answerer->Answer({QStringLiteral("OK"), QStringLiteral("OK")});
    window->failNextBox = true;
    window->SetTickerEnabled(true);
    QVERIFY(answerer->WaitForBoxes(1));
    ExpectErrorBox(answerer->Boxes()[0]);
    QCOMPARE(s.cardInHand, 1);
    QCOMPARE(s.pileSize[2], 1);
    QCOMPARE(s.StockSize(0), 6);

    QVERIFY(answerer->WaitForBoxes(2));
    QCOMPARE(answerer->Boxes()[1].text, FromUtf8(texts::Payout[Lemons]));
    QTRY_COMPARE_WITH_TIMEOUT(s.StockSize(0), 6 + 3 * 3, 3000);
    QCOMPARE(s.wonThisTurn, 1);
    QVERIFY(window->Ticker->Enabled());
}

// "Uusi peli" after a stopped game, and the human's first card fails to
// show: after the error box the marker stands at the human's stock, the card
// is in the hand picture and the stock shows the cards left.
void FailureTest::newGameWhoseDrawFails()
{
    TableState& s = window->GameRules().State();
    answerer->Answer({QStringLiteral("Kyllä"), QStringLiteral("OK")});
    QTest::mouseClick(window->btnStop, Qt::LeftButton);
    QVERIFY(answerer->WaitForBoxes(1));
    QCOMPARE(s.gameOn, 0);
    QVERIFY(!window->lblVuoro->isVisible());

    window->failNextHandCard = true;
    QTest::mouseClick(window->btnNew, Qt::LeftButton);
    QVERIFY(answerer->WaitForBoxes(2));
    ExpectErrorBox(answerer->Boxes()[1]);

    QCOMPARE(s.gameOn, 1);
    QCOMPARE(s.cardInHand, 1);
    QVERIFY(window->lblVuoro->isVisible());
    QCOMPARE(window->lblVuoro->pos(), window->imMe->pos() - QPoint(0, 5));
    QCOMPARE(window->imPikku4->accessibleName(), HandCardName(HumanSeat, s.handCard, 0));
    QCOMPARE(window->imMe->accessibleName(),
             PileName(StockOf(HumanSeat), s.StockSize(HumanSeat), s.Top(StockOf(HumanSeat))));
    QVERIFY(window->btnUusi->isEnabled());
}

TIPSU_QTEST_MAIN(FailureTest)
#include "FailureTest.moc"
