// What a screen reader is given as the game is played, on the offscreen
// platform: the sentences made from the rules' events for a table of moves,
// the boxes' descriptions, a failed placement that says nothing, the whole
// table on the key T for a table of states, and the key R.

#include "Messages.h"
#include "ModalAnswerer.h"
#include "OwnAllocationFailure.h"
#include "Speech.h"
#include "Words.h"
#include "TableSetup.h"
#include "Texts.h"
#include "Tipsumain.h"
#include "ToolkitTestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <new>

using namespace tipsu;
using tipsu::test::ClearTable;
using tipsu::test::FillWith;
using tipsu::test::ModalAnswerer;

namespace {

// The game's window whose rules fail their next allocation, the payout
// box's text, once pile 2 is drawn while failAfterPile2 is set.
class FailingWindow : public TfrmMain {
public:
    explicit FailingWindow(RandomSource& random) : TfrmMain(random) {}

    bool failAfterPile2 = false;

    void ShowPile(std::int32_t pile, std::int32_t style) override
    {
        TfrmMain::ShowPile(pile, style);
        if (pile == 2 && failAfterPile2) {
            failAfterPile2 = false;
            tipsu::test::FailNextOwnAllocation();
        }
    }
};

// A table laid by hand: the tops of the three table piles (0 for an empty
// one), each stock `stock` cards of `stockKind`, and the seat to move with a
// card in hand (its first of the turn) or none.
void LayTable(TfrmMain& window, int seat, std::array<int, 3> tops, int cardInHand, int stock = 11,
              int stockKind = Bells)
{
    TableState& s = window.GameRules().State();
    ClearTable(s);
    for (int pile = 0; pile < TablePileCount; ++pile)
        if (tops[static_cast<size_t>(pile)] != NoCard)
            s.PutOnTop(pile, tops[static_cast<size_t>(pile)]);
    for (int each = 0; each < SeatCount; ++each)
        FillWith(s, StockOf(each), stock, stockKind);
    s.turn = seat;
    s.gameOn = 1;
    s.drawnThisTurn = 1;
    s.handCard = cardInHand;
    s.cardInHand = cardInHand != NoCard ? 1 : 0;
}

QString Text(std::string_view text)
{
    return FromUtf8(text);
}

// What leads to a payout's box when the seat completes three lemons on the
// pile: the move, then who gets the payout.
QString PayoutWords(int seat, int pile)
{
    const QString move = seat == HumanSeat ? HumanLaySentence(pile - 1) : ComputerLaySentence(seat, Lemons, true);
    return move + QLatin1Char(' ') + PayoutSentence(seat);
}

// The whole text against a pattern.
bool Matches(const QString& text, const QString& pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

}  // namespace

class SpeechTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sentencesOfMoves_data();
    void sentencesOfMoves();
    void boxesSayWhatLedToThem_data();
    void boxesSayWhatLedToThem();
    void aPlacementTakenBackSaysNothing_data();
    void aPlacementTakenBackSaysNothing();
    void theNoticeHoldsItsTextInALabel();
    void statusSentence_data();
    void statusSentence();
    void statusAndRepeatKeys();
    void keysInABox_data();
    void keysInABox();

private:
    void Press(int key, int modifiers = 0);
    // Runs one move: "pass", "draw", "tick", "1".."3" (the pile keys), "t", "stop", "new".
    void Play(const QString& move);
    // What was announced since the last call, after the event loop has run.
    QStringList Heard();

    ClockRandom random;
    std::unique_ptr<FailingWindow> window;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<QSignalSpy> spy;
};

void SpeechTest::init()
{
    random = test::FixedDeal();
    window = std::make_unique<FailingWindow>(random);
    answerer = std::make_unique<ModalAnswerer>();
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    spy = std::make_unique<QSignalSpy>(window->announcer, &Announcer::announced);
    // The first deal's words are spoken once the event loop runs.
    Heard();
}

void SpeechTest::cleanup()
{
    spy.reset();
    answerer.reset();
    window.reset();
}

void SpeechTest::Press(int key, int modifiers)
{
    if (QApplication::activeWindow() != window.get())
        QApplication::setActiveWindow(window.get());
    QWidget* target = window->focusWidget();
    QTest::keyClick(target != nullptr ? target : window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

void SpeechTest::Play(const QString& move)
{
    if (move == QLatin1String("pass"))
        window->btnPass->click();
    else if (move == QLatin1String("draw"))
        window->btnUusi->click();
    else if (move == QLatin1String("tick"))
        window->DoThings();
    else if (move == QLatin1String("stop"))
        window->btnStopClick();
    else if (move == QLatin1String("new"))
        Press(Qt::Key_N, Qt::ControlModifier);
    else if (move == QLatin1String("t"))
        Press(Qt::Key_T);
    else
        Press(Qt::Key_1 + move.toInt() - 1);
}

QStringList SpeechTest::Heard()
{
    // An announcement goes out once the event that told it is done.
    QTest::qWait(5);
    QStringList texts;
    for (const QList<QVariant>& call : *spy)
        texts << call.at(0).toString();
    spy->clear();
    return texts;
}

void SpeechTest::sentencesOfMoves_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<int>("inHand");
    QTest::addColumn<int>("won");
    QTest::addColumn<QStringList>("moves");
    // One pattern for each move, "" for silence.
    QTest::addColumn<QStringList>("heard");

    // The human passes after a win with a pile empty; Tipsu fills it with a
    // bell as it is laid, and its pass says nothing.
    QTest::newRow("a computer's card, told as it is laid")
        << int(HumanSeat) << QList<int>{Cherries, Lemons, NoCard} << int(NoCard) << 1
        << QStringList{"pass", "tick", "tick"} << QStringList{"", R"(Tipsu kello\.)", ""};
    // Two piles empty: Gunhilde lays her plum and then a drawn bell on them,
    // each as it is laid, the name once; she passes to the human, whose turn
    // is told after her moves, with the card in hand and the tops.
    QTest::newRow("the last computer's cards, then the human's turn")
        << 2 << QList<int>{Cherries, NoCard, NoCard} << int(Plums) << 0
        << QStringList{"tick", "tick", "tick", "tick"}
        << QStringList{R"(Gunhilde luumu\.)", "", R"(Kello\.)",
                       R"(Sinun vuorosi, kello, pinoissa kirsikka, (luumu ja kello|kello ja luumu)\.)"};
    // Something else said between two cards of a turn: the next card is told
    // with the name again.
    QTest::newRow("the name again after the key T")
        << 2 << QList<int>{Cherries, NoCard, NoCard} << int(Plums) << 0
        << QStringList{"tick", "tick", "t", "tick"}
        << QStringList{R"(Gunhilde luumu\.)", "", R"(Gunhilden vuoro, kädessä kello, toinen kortti\. Pinoissa .*)",
                       R"(Gunhilde kello\.)"};
    QTest::newRow("the human lays and draws")
        << int(HumanSeat) << QList<int>{Cherries, Lemons, NoCard} << int(Plums) << 0
        << QStringList{"3", "draw"} << QStringList{R"(Pinoon 3\.)", R"(Toinen kortti, kello\.)"};
    QTest::newRow("the human's pass and the computers' draws say nothing")
        << int(HumanSeat) << QList<int>{Cherries, Lemons, Plums} << int(NoCard) << 0
        << QStringList{"pass"} << QStringList{""};
    QTest::newRow("a stop and a new game")
        << int(HumanSeat) << QList<int>{Cherries, Lemons, Plums} << int(Bells) << 0
        << QStringList{"stop", "new"}
        << QStringList{R"(Peli keskeytetty\.)", R"(Uusi peli\. Sinun vuorosi, \w+, pinoissa \w+, \w+ ja \w+\.)"};
}

void SpeechTest::sentencesOfMoves()
{
    QFETCH(int, seat);
    QFETCH(QList<int>, tops);
    QFETCH(int, inHand);
    QFETCH(int, won);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, heard);

    LayTable(*window, seat, {tops[0], tops[1], tops[2]}, inHand);
    window->GameRules().State().wonThisTurn = won;
    window->btnUusi->setEnabled(seat == HumanSeat);
    window->btnPass->setEnabled(seat == HumanSeat);
    answerer->Answer(QStringLiteral("Kyllä"));
    for (int i = 0; i < moves.size(); ++i) {
        Play(moves[i]);
        const QString said = Heard().join(QLatin1Char('|'));
        QVERIFY2(Matches(said, heard[i]), qPrintable(moves[i] + QStringLiteral(": \"") + said + QLatin1Char('"')));
    }
    QVERIFY(answerer->Texts().isEmpty() || moves.contains(QStringLiteral("stop")));
}

void SpeechTest::boxesSayWhatLedToThem_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<int>("inHand");
    QTest::addColumn<int>("stock");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ledToIt");

    // A lemon onto a pair of lemons: the computer completes it too.
    QTest::newRow("the human's payout") << int(HumanSeat) << QList<int>{Lemons, Lemons, Plums} << int(Lemons) << 11
                                        << Text(texts::Payout[Lemons]) << PayoutWords(HumanSeat, 3);
    QTest::newRow("Tipsu's payout") << 0 << QList<int>{Lemons, Lemons, Plums} << int(Lemons) << 11
                                    << Text(texts::Payout[Lemons]) << PayoutWords(0, 3);
    // Rontti lays the last card of his stock, and nothing pays.
    QTest::newRow("a computer's bankruptcy") << 1 << QList<int>{Lemons, Cherries, Plums} << int(Bells) << 0
                                             << QStringLiteral("Rontti meni vararikkoon!")
                                             << ComputerLaySentence(1, Bells, true);
}

void SpeechTest::boxesSayWhatLedToThem()
{
    QFETCH(int, seat);
    QFETCH(QList<int>, tops);
    QFETCH(int, inHand);
    QFETCH(int, stock);
    QFETCH(QString, text);
    QFETCH(QString, ledToIt);

    LayTable(*window, seat, {tops[0], tops[1], tops[2]}, inHand);
    if (stock == 0)
        window->GameRules().State().pileSize[StockOf(seat)] = 0;
    // What a reader had been given when the box stood open, and what its
    // notification showed then.
    QStringList told;
    QStringList shown;
    answerer->SetInspector([&](QMessageBox&, const tipsu::test::ShownBox&) {
        told << Heard();
        shown << window->findChild<Notice*>()->Text();
    });
    if (seat == HumanSeat)
        Press(Qt::Key_3);
    else
        window->DoThings();

    // The visible text stays as it is; the box is told as it opens, in one
    // text with what led to it, and the reader keeps that text.
    QCOMPARE(answerer->Texts().value(0), text);
    const QString spoken = ledToIt + QLatin1Char(' ') + text;
    QCOMPARE(told, QStringList{spoken});
    QCOMPARE(shown, QStringList{spoken});
    // What a box has said is not said again after it.
    QVERIFY(!Heard().join(QLatin1Char(' ')).contains(spoken));
}

void SpeechTest::aPlacementTakenBackSaysNothing_data()
{
    QTest::addColumn<int>("seat");
    QTest::newRow("the human's") << int(HumanSeat);
    QTest::newRow("Tipsu's") << 0;
}

void SpeechTest::aPlacementTakenBackSaysNothing()
{
    QFETCH(int, seat);

    // The payout box fails: the card is back in hand, and nothing of the
    // placement, nor of the payout, is spoken.
    LayTable(*window, seat, {Lemons, Lemons, Plums}, Lemons);
    window->failAfterPile2 = true;
    if (seat == HumanSeat)
        Press(Qt::Key_3);
    else
        window->DoThings();
    QCOMPARE(answerer->Texts(), QStringList{QStringLiteral("Muisti loppui.")});
    QCOMPARE(window->State().cardInHand, 1);
    QCOMPARE(Heard(), QStringList{});

    // Laid again, it is told once.
    QStringList told;
    answerer->SetInspector([&](QMessageBox&, const tipsu::test::ShownBox&) { told << Heard(); });
    if (seat == HumanSeat)
        Press(Qt::Key_3);
    else
        window->DoThings();
    QCOMPARE(told, QStringList{PayoutWords(seat, 3) + QLatin1Char(' ') + Text(texts::Payout[Lemons])});
}

void SpeechTest::theNoticeHoldsItsTextInALabel()
{
    Press(Qt::Key_T);
    const QString said = Heard().value(0);
    QVERIFY(!said.isEmpty());

    // A reader speaks a notification in a status bar without naming its
    // role, and saves and brailles the text of its labels: so the text is in
    // the label alone, or it would be spoken twice.
    auto* notice = window->findChild<Notice*>();
    QVERIFY(notice != nullptr);
    QVERIFY(notice->isVisible());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), QString());
    QCOMPARE(iface->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->role(), QAccessible::StaticText);
    QCOMPARE(iface->child(0)->text(QAccessible::Name), said);
}

void SpeechTest::statusSentence_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("sentence");  // T's
    QTest::addColumn<QString>("stocksSentence");  // P's

    QTest::newRow("the human's second card") << "human"
        << "Sinun vuorosi, kädessä luumu, toinen kortti. Pinoissa kirsikka, sitruuna ja Bar."
        << "Pakoissa sinä 12, Tipsu 12, Rontti 9 ja Gunhilde 5 korttia.";
    QTest::newRow("a bankrupt opponent, no card in hand") << "bankrupt"
        << "Sinun vuorosi, ei korttia kädessä. Pinoissa kirsikka, sitruuna ja Bar."
        << "Pakoissa sinä 12, Tipsu 12 ja Rontti 9 korttia, Gunhilde vararikossa.";
    QTest::newRow("empty piles") << "empty"
        << "Sinun vuorosi, kädessä luumu, toinen kortti. Pinoissa tyhjä pino, tyhjä pino ja Bar."
        << "Pakoissa sinä 12, Tipsu 12, Rontti 9 ja Gunhilde 5 korttia.";
    QTest::newRow("a computer's turn, its last card in hand") << "computer"
        << "Rontin vuoro, kädessä luumu, toinen kortti. Pinoissa kirsikka, sitruuna ja Bar."
        << "Pakoissa sinä 12, Tipsu 12, Rontti 0 ja Gunhilde 5 korttia.";
    QTest::newRow("one card left") << "one"
        << "Sinun vuorosi, kädessä luumu, toinen kortti. Pinoissa kirsikka, sitruuna ja Bar."
        << "Pakoissa sinä 12, Tipsu 12, Rontti 9 ja Gunhilde 1 kortti.";
    QTest::newRow("the game is over") << "over"
        << "Ei peliä käynnissä. Pinoissa kirsikka, sitruuna ja Bar."
        << "Pakoissa Tipsu 12, Rontti 9 ja Gunhilde 5 korttia, sinä vararikossa.";
}

void SpeechTest::statusSentence()
{
    QFETCH(QString, state);
    QFETCH(QString, sentence);
    QFETCH(QString, stocksSentence);

    TableState s;
    s.gameOn = 1;
    s.turn = HumanSeat;
    tipsu::test::Fill(s, 0, {Lemons, Bells, Cherries});
    tipsu::test::Fill(s, 1, {Lemons});
    tipsu::test::Fill(s, 2, {Bar, Bar});
    const int stocks[SeatCount] = {12, 9, 5, 12};
    for (int seat = 0; seat < SeatCount; ++seat)
        FillWith(s, StockOf(seat), stocks[seat], Cherries);
    s.cardInHand = 1;
    s.handCard = Plums;
    s.drawnThisTurn = 2;
    if (state == QLatin1String("bankrupt")) {
        s.pileSize[StockOf(2)] = 0;
        s.cardInHand = 0;
    } else if (state == QLatin1String("empty")) {
        s.pileSize[0] = s.pileSize[1] = 0;
    } else if (state == QLatin1String("computer")) {
        s.turn = 1;
        s.pileSize[StockOf(1)] = 0;
    } else if (state == QLatin1String("one")) {
        s.pileSize[StockOf(2)] = 1;
    } else if (state == QLatin1String("over")) {
        s.gameOn = 0;
        s.pileSize[StockOf(HumanSeat)] = 0;
    }
    QCOMPARE(StatusSentence(s), sentence);
    QCOMPARE(StocksSentence(s), stocksSentence);
}

void SpeechTest::statusAndRepeatKeys()
{
    LayTable(*window, HumanSeat, {Cherries, Lemons, NoCard}, Plums);
    Press(Qt::Key_3);
    QCOMPARE(Heard(), QStringList{"Pinoon 3."});
    const TableState before = window->State();
    const bool ticking = window->TickerEnabled();

    // T tells the table as it stands, R says the last text again; neither
    // changes the game.
    Press(Qt::Key_T);
    QCOMPARE(Heard(), QStringList{StatusSentence(window->State())});
    Press(Qt::Key_R);
    QCOMPARE(Heard(), QStringList{StatusSentence(window->State())});
    Press(Qt::Key_P);
    QCOMPARE(Heard(), QStringList{StocksSentence(window->State())});
    QVERIFY(window->State() == before);
    QCOMPARE(window->TickerEnabled(), ticking);

    // While a box is open the keys still answer, and the box stays open for
    // its own answer.
    QStringList heardInBox;
    answerer->SetInspector([&](QMessageBox& box, const tipsu::test::ShownBox&) {
        // The box itself is told as it opens.
        Heard();
        QTest::keyClick(&box, Qt::Key_T);
        heardInBox = Heard();
    });
    answerer->Answer(QStringLiteral("OK"));
    Press(Qt::Key_F1);
    QCOMPARE(heardInBox, QStringList{StatusSentence(window->State())});
    QCOMPARE(answerer->Texts(), QStringList{Text(texts::RulesText)});
    QVERIFY(window->State() == before);
}

void SpeechTest::keysInABox_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("payout");

    QTest::newRow("the human's payout") << int(HumanSeat) << "" << true;
    QTest::newRow("Tipsu's payout") << 0 << "" << true;
    // T and R pressed after something else was said in the box.
    QTest::newRow("a payout, T twice") << 0 << "t" << true;
    QTest::newRow("a refusal") << int(HumanSeat) << "draw" << false;
}

void SpeechTest::keysInABox()
{
    QFETCH(int, seat);
    QFETCH(QString, before);
    QFETCH(bool, payout);

    LayTable(*window, seat, {Lemons, Lemons, Plums}, Lemons);
    TableState table;
    QString opened;
    QStringList onT;
    QStringList onR;
    const QMessageBox* shownBox = nullptr;
    QString description;
    // What the box's text is to a reader: the objects it labels.
    QList<const QObject*> labelled;
    answerer->SetInspector([&](QMessageBox& box, const tipsu::test::ShownBox&) {
        shownBox = &box;
        table = window->State();
        description = box.accessibleDescription();
        QAccessibleInterface* label =
            QAccessible::queryAccessibleInterface(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
        for (const auto& relation : label->relations())
            labelled << relation.first->object();
        opened = Heard().join(QLatin1Char(' '));
        if (before == QLatin1String("t")) {
            QTest::keyClick(&box, Qt::Key_T);
            Heard();
        }
        QTest::keyClick(&box, Qt::Key_T);
        onT = Heard();
        QTest::keyClick(&box, Qt::Key_R);
        onR = Heard();
        // The table in the box is the one before the box does anything.
        QVERIFY(window->State() == table);
    });
    if (before == QLatin1String("draw"))
        window->btnUusi->click();
    else if (seat == HumanSeat)
        Press(Qt::Key_3);
    else
        window->DoThings();
    QVERIFY(shownBox != nullptr);

    // T says the table as it stands under the box, after what the box is
    // about to do: for a payout, who gets it.
    const QString status = StatusSentence(table);
    QCOMPARE(onT, QStringList{payout ? PayoutPendingSentence(seat) + QLatin1Char(' ') + status : status});
    // R says the box again, as it was told when it opened.
    QCOMPARE(onR, QStringList{opened});
    // The reader reads out no text of the box that the game has told: the
    // box has no description, and its text labels the box.
    QCOMPARE(description, QString());
    QCOMPARE(labelled, QList<const QObject*>{shownBox});
}

TIPSU_QTEST_MAIN(SpeechTest)
#include "SpeechTest.moc"
