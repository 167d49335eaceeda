// Every count a pile can hold, drawn by the window and held to the layout's
// own numbers: the table piles face up, the stocks as stacks of backs.

#include "ExpectedPictures.h"
#include "TableSetup.h"
#include "Tipsumain.h"
#include "ToolkitTestMain.h"

#include <QtTest>
#include <memory>

using namespace tipsu;
using namespace tipsu::test;
namespace ex = tipsu::expected;

// Each data row gets a window of its own, and everyCount then reuses that window for all the pile
// sizes from 0 to DeckSize, so a picture that kept traces of the size before would fail as well.
class PileLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        random = FixedDeal();
        window = std::make_unique<TfrmMain>(random);
    }
    void cleanup() { window.reset(); }

    void everyCount_data();
    void everyCount();

private:
    ClockRandom random;
    std::unique_ptr<TfrmMain> window;
    ex::Lists lists;
};

void PileLayoutTest::everyCount_data()
{
    QTest::addColumn<int>("pile");
    QTest::addColumn<int>("card");
    QTest::newRow("table pile 0") << 0 << static_cast<int>(Oranges);
    QTest::newRow("table pile 2") << 2 << static_cast<int>(Bar);
    QTest::newRow("Tipsu's stock") << StockOf(0) << static_cast<int>(Cherries);
    QTest::newRow("the human's stock") << StockOf(HumanSeat) << static_cast<int>(Bells);
}

void PileLayoutTest::everyCount()
{
    QFETCH(int, pile);
    QFETCH(int, card);
    // Table piles have the lowest numbers. They are drawn with 1 as the second argument and show
    // the card itself; stocks are drawn with 0, and their expected picture depends on the count
    // alone.
    const bool table = pile < TablePileCount;
    TableState& s = window->GameRules().State();
    for (int n = 0; n <= DeckSize; ++n) {
        ClearTable(s);
        FillWith(s, pile, n, card);
        window->ShowPile(pile, table ? 1 : 0);
        const QImage expected = table ? ex::TablePile(lists, card, n) : ex::Stock(lists, n);
        const QString difference = ex::FirstDifference(window->PileImage(pile)->Picture(), expected);
        // The first wrong size ends the row, and the message names it.
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 cards: %2").arg(n).arg(difference)));
    }
}

TIPSU_QTEST_MAIN(PileLayoutTest)
#include "PileLayoutTest.moc"
