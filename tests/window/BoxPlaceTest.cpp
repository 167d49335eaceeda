// The game's boxes over the real main window on the offscreen platform: each
// kind leaves in view what it speaks of, and every text the game shows keeps
// more than one word on its last line where it wraps.

#include "BoxText.h"
#include "Messages.h"
#include "ModalAnswerer.h"
#include "TableSetup.h"
#include "ToolkitTestMain.h"
#include "Texts.h"
#include "Tipsumain.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace tipsu;
using tipsu::test::ModalAnswerer;

// Lets test data columns of this type be stored and fetched through QVariant; it has to stand at
// global scope, before the first use in a column.
Q_DECLARE_METATYPE(tipsu::MessageKind)

namespace {

// Position and size for the failure messages, as in "10,20 300x150".
QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every text a box of the game shows, by what it is.
std::vector<std::pair<const char*, QString>> GameTexts()
{
    // The first member only labels the test row; the refusals share one label, as do the payouts.
    std::vector<std::pair<const char*, QString>> all{
        {"rules", FromUtf8(texts::RulesText)},
        {"about", FromUtf8(texts::AboutText)},
        {"new game refused", FromUtf8(texts::NoNewGameDuringGame)},
        {"stop question", FromUtf8(texts::ConfirmStop)},
        {"human bankrupt", FromUtf8(texts::HumanBankrupt)},
        {"human won", FromUtf8(texts::HumanWon)},
        {"Gunhilde bankrupt", QString::fromStdString(texts::FillName(texts::SeatBankrupt, "Gunhilde"))},
        {"Gunhilde won", QString::fromStdString(texts::FillName(texts::SeatWon, "Gunhilde"))},
    };
    for (const texts::Refusal& refusal : texts::Refusals)
        all.emplace_back("refusal", FromUtf8(refusal.text));
    // Starts at 1, so entry 0 of the payout table gets no row.
    for (size_t kind = 1; kind < std::size(texts::Payout); ++kind)
        all.emplace_back("payout", FromUtf8(texts::Payout[kind]));
    return all;
}

}  // namespace

class BoxPlaceTest : public QObject {
    Q_OBJECT
private slots:
    void eachBoxLeavesWhatItSpeaksOfInView_data();
    void eachBoxLeavesWhatItSpeaksOfInView();
    void wrappedTextsKeepTwoWordsOnTheLastLine_data();
    void wrappedTextsKeepTwoWordsOnTheLastLine();
    void boxTextIsCentred_data();
    void boxTextIsCentred();
};

void BoxPlaceTest::eachBoxLeavesWhatItSpeaksOfInView_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<int>("seat");  // the seat the box speaks of
    QTest::addColumn<int>("turn");
    QTest::addColumn<QStringList>("inView");  // besides the table piles
    // The human's stock and hand pictures, which a message about the human must not cover.
    const QStringList human{QStringLiteral("imMe"), QStringLiteral("imPikku4")};
    // A refusal must also leave the two play buttons free, since the player needs them next.
    const QStringList refusal = human + QStringList{QStringLiteral("btnUusi"), QStringLiteral("btnPass")};
    const int me = HumanSeat;
    // The text goes in through %s, so a percent sign in it could not be read as a format.
    for (const texts::Refusal& r : texts::Refusals)
        QTest::addRow("%s", std::string(r.text).c_str()) << FromUtf8(r.text) << r.kind << me << me << refusal;
    QTest::newRow("payout to the human") << FromUtf8(texts::Payout[1]) << MessageKind::Payout << me << me << human;
    // Seats count from 0 but the controls' names from 1: seat 0 has imPlayer1 and lblNimi1, seat 2
    // has imPlayer3 and lblNimi3.
    QTest::newRow("payout to Tipsu") << FromUtf8(texts::Payout[2]) << MessageKind::Payout << 0 << 0
                                     << QStringList{QStringLiteral("imPlayer1"), QStringLiteral("lblNimi1")};
    QTest::newRow("payout to Gunhilde") << FromUtf8(texts::Payout[6]) << MessageKind::Payout << 2 << 2
                                        << QStringList{QStringLiteral("imPlayer3"), QStringLiteral("lblNimi3")};
    // Seat and turn differ here: Rontti in seat 1 goes bankrupt on seat 0's turn. A box placed by
    // the turn instead of the seat could cover the wrong player.
    QTest::newRow("Rontti bankrupt") << QString::fromStdString(texts::FillName(texts::SeatBankrupt, "Rontti"))
                                     << MessageKind::Bankrupt << 1 << 0
                                     << QStringList{QStringLiteral("imPlayer2"), QStringLiteral("lblNimi2")};
    QTest::newRow("human won") << FromUtf8(texts::HumanWon) << MessageKind::Winner << me << 0 << human;
    // Seat -1 means the box speaks of no player, so only the table piles have to stay clear.
    QTest::newRow("rules") << FromUtf8(texts::RulesText) << MessageKind::Rules << -1 << me << QStringList{};
}

void BoxPlaceTest::eachBoxLeavesWhatItSpeaksOfInView()
{
    QFETCH(QString, text);
    QFETCH(MessageKind, kind);
    QFETCH(int, seat);
    QFETCH(int, turn);
    QFETCH(QStringList, inView);
    ClockRandom random = test::FixedDeal();
    TfrmMain window(random);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Written straight into the live state, so the window finds this turn when it places the box.
    window.GameRules().State().turn = turn;
    ModalAnswerer answerer;
    QRect box;
    // Taken while the box is open, and with its frame, since the frame covers the table too.
    answerer.SetInspector([&](QMessageBox& shown, const tipsu::test::ShownBox&) { box = shown.frameGeometry(); });
    answerer.Answer(QStringLiteral("OK"));

    window.ShowMessage(text.toStdString(), kind, seat);

    // An empty rectangle intersects nothing, so without this check a box that was never seen would
    // pass the loop below.
    QVERIFY(!box.isEmpty());
    QVERIFY2(window.screen()->availableGeometry().contains(box), qPrintable(Describe(box)));
    // The table piles must stay in view in every row, so they are added here and not in the data.
    inView.append(QStringLiteral("bvlKuviot"));
    for (const QString& name : inView) {
        const auto* control = window.findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        // The control's place is turned into screen coordinates, the ones the box's frame is given
        // in.
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        QVERIFY2(!box.intersects(onScreen),
                 qPrintable(QStringLiteral("the box at %1 covers %2 at %3").arg(Describe(box), name, Describe(onScreen))));
    }
}

void BoxPlaceTest::wrappedTextsKeepTwoWordsOnTheLastLine_data()
{
    // Three sizes and three limits make nine rows for each text. The start of the text in the
    // row's name tells rows with the same label apart.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("limit");
    // The box's font at the screen scales, and the widths boxes wrap at.
    for (const auto& [what, text] : GameTexts())
        for (int pixelSize : {11, 12, 13})
            for (int limit : {300, 388, 476})
                QTest::addRow("%s, %d px, %d wide: %s", what, pixelSize, limit, qPrintable(text.left(24)))
                    << text << pixelSize << limit;
}

void BoxPlaceTest::wrappedTextsKeepTwoWordsOnTheLastLine()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(int, limit);
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels, not points, keeps the measured widths independent of the screen's
    // resolution.
    font.setPixelSize(pixelSize);

    const int width = WrapWidth(text, font, limit);
    QVERIFY(width <= limit);
    // A width of zero or less stands for a text that is not wrapped, and counts here as one line.
    const QStringList lines = width > 0 ? WrappedLines(text, font, width) : QStringList{text};
    // Nothing is put between the lines when joining, so this holds only if a line keeps the space
    // it was broken at.
    QCOMPARE(lines.join(QString()), text);  // word for word
    if (lines.size() > 1) {
        // Trimmed first, because a single word followed by a space would otherwise pass for two
        // words.
        QVERIFY2(lines.last().trimmed().contains(QLatin1Char(' ')), qPrintable(lines.last()));
        QVERIFY(LinesWidth(lines, font) <= width);
    } else {
        // A text left on one line must still fit the limit, or not wrapping it would be wrong.
        QVERIFY(LinesWidth(lines, font) <= limit);
    }
}

void BoxPlaceTest::boxTextIsCentred_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("short") << FromUtf8(texts::HumanWon) << FromUtf8(AppTitle);
    QTest::newRow("refusal") << FromUtf8(texts::PlaceFirst) << FromUtf8(AppTitle);
    QTest::newRow("rules") << FromUtf8(texts::RulesText) << FromUtf8(AppTitle);
    // The caption also chooses the call under test: any other than the game's title leads to
    // AskYesNo.
    QTest::newRow("question") << FromUtf8(texts::ConfirmStop) << FromUtf8(texts::ConfirmCaption);
    // Narrower than its caption, which widens the box.
    QTest::newRow("bankrupt") << QString::fromStdString(texts::FillName(texts::SeatBankrupt, "Tipsu"))
                              << FromUtf8(AppTitle);
}

void BoxPlaceTest::boxTextIsCentred()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QWidget window;
    window.resize(592, 453);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalAnswerer answerer;
    // Starting values that fail the checks below if the inspector never runs.
    int left = -1;
    int right = -1;
    bool wholeText = false;
    QString accessible;
    answerer.SetInspector([&](QMessageBox& box, const tipsu::test::ShownBox&) {
        // Once the box has settled: a message box sizes itself afresh on a
        // layout request.
        QTest::qWait(50);
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // The top of the buttons in the box's own coordinates. The scan stops there, so the button
        // labels do not count as text.
        const int buttonsTop = box.findChild<QDialogButtonBox*>()->mapTo(&box, QPoint(0, 0)).y();
        // The text's dark pixels as drawn, above the buttons.
        const QImage drawn = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The grabbed image is in device pixels. At a ratio of 2, a buttonsTop of 100 means
        // scanning 200 rows, and the margins are divided by 2 again.
        const qreal ratio = drawn.devicePixelRatio();
        QRect ink;
        for (int y = 0; y < int(buttonsTop * ratio); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                // A pixel counts as ink only if all three channels are dark, which leaves out a
                // light background and the paler edges of letters.
                const QRgb p = drawn.pixel(x, y);
                if (qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110)
                    ink |= QRect(x, y, 1, 1);
            }
        // The ink's right edge is the last column inside it, hence the 1 taken off: in a picture
        // 300 wide with ink from 20 to 279, both margins are 20.
        left = qRound(ink.left() / ratio);
        right = qRound((drawn.width() - 1 - ink.right()) / ratio);
        // Every line of the text shows.
        wholeText = label->height() >= label->heightForWidth(label->width()) &&
                    label->mapTo(&box, QPoint(0, label->height())).y() <= buttonsTop;
        // Centring must not change the text the box reports, for example by added spaces or
        // markup.
        accessible = box.text();
    });
    // The answer is queued before the call, which returns only after the box is closed.
    if (caption == FromUtf8(AppTitle)) {
        answerer.Answer(QStringLiteral("OK"));
        ShowMessage(&window, text);
    } else {
        answerer.Answer(QStringLiteral("Ei"));
        AskYesNo(&window, text, caption);
    }
    // With no dark pixel found, left is 0, and with no inspection it is -1; both fail here.
    QVERIFY(left > 0);
    QVERIFY(wholeText);
    // The letters' antialiased edges differ by a pixel.
    QVERIFY2(std::abs(left - right) <= 2, qPrintable(QStringLiteral("margins %1 and %2").arg(left).arg(right)));
    QCOMPARE(accessible, text);
}

TIPSU_QTEST_MAIN(BoxPlaceTest)
#include "BoxPlaceTest.moc"
