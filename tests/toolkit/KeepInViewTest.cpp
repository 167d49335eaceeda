// What a box keeps in view, by its kind: every box the table piles; a
// refusal the human's corner and the play buttons, never a computer's; a
// payout, a bankruptcy or a winner the corner of the seat it is about; the
// rules, the about box, a refused new game and the error box only the piles.

#include "KeepInView.h"
#include "TableState.h"
#include "ToolkitTestMain.h"

#include <QTest>

using namespace tipsu;

Q_DECLARE_METATYPE(tipsu::MessageKind)

namespace {

// Each part a rectangle of its own, told apart by its place.
TableParts Parts()
{
    TableParts parts;
    parts.piles = QRect(100, 100, 300, 120);
    for (int seat = 0; seat < SeatCount; ++seat)
        parts.seats[static_cast<size_t>(seat)] = {QRect(10 * seat, 400, 5, 5), QRect(10 * seat, 420, 5, 5)};
    parts.playButtons = {QRect(500, 300, 60, 20), QRect(500, 330, 60, 20)};
    return parts;
}

}  // namespace

class KeepInViewTest : public QObject {
    Q_OBJECT
private slots:
    void keepsWhatTheBoxSpeaksOf_data();
    void keepsWhatTheBoxSpeaksOf();
};

void KeepInViewTest::keepsWhatTheBoxSpeaksOf_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("corner");  // the seat whose corner is kept, -1 none
    QTest::addColumn<bool>("buttons");

    QTest::newRow("refusal") << MessageKind::MustFillEmpty << HumanSeat << HumanSeat << true;
    QTest::newRow("refusal, whatever seat it names") << MessageKind::ThreeDrawn << 0 << HumanSeat << true;
    QTest::newRow("payout of a computer") << MessageKind::Payout << 1 << 1 << false;
    QTest::newRow("payout of the human") << MessageKind::Payout << HumanSeat << HumanSeat << false;
    QTest::newRow("bankruptcy") << MessageKind::Bankrupt << 2 << 2 << false;
    QTest::newRow("winner") << MessageKind::Winner << 0 << 0 << false;
    QTest::newRow("winner with no seat") << MessageKind::Winner << -1 << -1 << false;
    QTest::newRow("winner past the seats") << MessageKind::Winner << SeatCount << -1 << false;
    QTest::newRow("rules") << MessageKind::Rules << -1 << -1 << false;
    QTest::newRow("about") << MessageKind::About << -1 << -1 << false;
    QTest::newRow("new game refused") << MessageKind::NewGameRefused << -1 << -1 << false;
    QTest::newRow("error") << MessageKind::Error << HumanSeat << -1 << false;
}

void KeepInViewTest::keepsWhatTheBoxSpeaksOf()
{
    QFETCH(MessageKind, kind);
    QFETCH(int, seat);
    QFETCH(int, corner);
    QFETCH(bool, buttons);

    const TableParts parts = Parts();
    QList<QRect> expected{parts.piles};
    if (corner >= 0)
        expected.append(parts.seats[static_cast<size_t>(corner)]);
    if (buttons)
        expected.append(parts.playButtons);
    QCOMPARE(KeepInView(parts, kind, seat), expected);
}

TIPSU_QTEST_MAIN(KeepInViewTest)
#include "KeepInViewTest.moc"
