// The arrows on the table, on the offscreen platform: where they move the
// focus, what Space and Return do on a pile, that no arrow leads from the
// play to a command, the ring that shows the focus, and what a screen reader
// is told of the keys.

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
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace tipsu;
using tipsu::test::ModalAnswerer;

namespace {

// The human to move over three different tops with a plum in hand, or with
// none: no placement here makes a payout.
void HumanToMove(TfrmMain& window, std::array<int, 3> tops, int cardInHand, int drawn = 1)
{
    tipsu::test::LayTurn(window.GameRules().State(), HumanSeat, tops, cardInHand);
    window.GameRules().State().drawnThisTurn = drawn;
}

constexpr std::array<int, 3> Mixed{Cherries, Lemons, Oranges};

// The arrows by their letters in a table row: U, D, L, R.
Qt::Key ArrowKey(QChar letter)
{
    switch (letter.toLatin1()) {
    case 'U': return Qt::Key_Up;
    case 'D': return Qt::Key_Down;
    case 'L': return Qt::Key_Left;
    default: return Qt::Key_Right;
    }
}

QString Text(std::string_view text)
{
    return FromUtf8(text);
}

bool IsRefusal(const QString& text)
{
    return std::any_of(std::begin(texts::Refusals), std::end(texts::Refusals),
                       [&](const texts::Refusal& refusal) { return Text(refusal.text) == text; });
}


// What a box told a reader after its text: the keys or the hint.
QString ToldAfter(const QString& told, const QString& text)
{
    const qsizetype at = told.lastIndexOf(text);
    return at < 0 ? QString() : told.mid(at + text.size()).trimmed();
}

}  // namespace

class TableFocusTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowsMoveTheFocus_data();
    void arrowsMoveTheFocus();
    void pileKeysDoWhatAClickDoes_data();
    void pileKeysDoWhatAClickDoes();
    void heldSpaceLaysOneCard();
    void upSpaceSpaceEndsNoGame();
    void noArrowSequenceReachesACommand();
    void ringFollowsTheKeyboard();
    void clicksMoveNoFocusAndHideTheRing();
    void buttonsLookTheSameWithTheFocus();
    void focusRestsAfterAPassByMouse();
    void readerFindsThePilesFocusable();
    void windowDescriptionNamesTheKeys();
    void refusalHintsNameAKeyThatWorks_data();
    void refusalHintsNameAKeyThatWorks();
    void edgeArrowsSayWhereTheFocusStays_data();
    void edgeArrowsSayWhereTheFocusStays();

private:
    void Press(int key, int modifiers = 0);
    QWidget* Named(const QString& name) const;

    ClockRandom random;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<ModalAnswerer> answerer;
};

void TableFocusTest::init()
{
    random = test::FixedDeal();
    window = std::make_unique<TfrmMain>(random);
    answerer = std::make_unique<ModalAnswerer>(nullptr, 1);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TableFocusTest::cleanup()
{
    answerer.reset();
    window.reset();
}

void TableFocusTest::Press(int key, int modifiers)
{
    tipsu::test::PressInWindow(window.get(), key, modifiers);
}

QWidget* TableFocusTest::Named(const QString& name) const
{
    return window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void TableFocusTest::arrowsMoveTheFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<QString>("to");

    QTest::newRow("Up from Uusi kortti to pile 1") << "btnUusi" << "U" << "imKuvio1";
    QTest::newRow("Right along the piles") << "btnUusi" << "UR" << "imKuvio2";
    QTest::newRow("Right stops at pile 3") << "btnUusi" << "URRRR" << "imKuvio3";
    QTest::newRow("Left stops at pile 1") << "btnUusi" << "URLLL" << "imKuvio1";
    QTest::newRow("Up stops at the piles") << "btnUusi" << "UUU" << "imKuvio1";
    QTest::newRow("Down from a pile to Uusi kortti") << "btnUusi" << "URD" << "btnUusi";
    QTest::newRow("Up goes back to the pile last used") << "btnUusi" << "URRDU" << "imKuvio3";
    QTest::newRow("Down to Passaa") << "btnUusi" << "D" << "btnPass";
    QTest::newRow("Down stops at Passaa") << "btnUusi" << "DDD" << "btnPass";
    QTest::newRow("Left and Right on the buttons stay") << "btnPass" << "LRLR" << "btnPass";
    QTest::newRow("Up from Passaa to Uusi kortti") << "btnPass" << "U" << "btnUusi";
    QTest::newRow("Up from Passaa to the piles") << "btnPass" << "UUR" << "imKuvio2";
    // The commands, reached by Tab alone, keep the arrows among themselves.
    QTest::newRow("Down the commands") << "btnStop" << "DD" << "btnHelp";
    QTest::newRow("Down stops at Ulos") << "btnStop" << "DDDDD" << "btnQuit";
    QTest::newRow("Up stops at Keskeytä peli") << "btnHelp" << "UUUU" << "btnStop";
    QTest::newRow("Left and Right on a command stay") << "btnNew" << "LRL" << "btnNew";
}

void TableFocusTest::arrowsMoveTheFocus()
{
    QFETCH(QString, from);
    QFETCH(QString, arrows);
    QFETCH(QString, to);

    HumanToMove(*window, Mixed, Plums);
    Named(from)->setFocus(Qt::TabFocusReason);
    for (QChar letter : arrows)
        Press(ArrowKey(letter));

    QCOMPARE(window->focusWidget()->objectName(), to);
    QVERIFY(answerer->Boxes().empty());
    QCOMPARE(window->State().cardInHand, 1);
}

void TableFocusTest::pileKeysDoWhatAClickDoes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("pile");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("laid");
    QTest::addColumn<QString>("box");

    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Space on pile 1") << int(Qt::Key_Space) << 0 << 0 << "plum" << true << "";
    QTest::newRow("Return on pile 2") << int(Qt::Key_Return) << 0 << 1 << "plum" << true << "";
    QTest::newRow("keypad Enter on pile 3") << int(Qt::Key_Enter) << keypad << 2 << "plum" << true << "";
    QTest::newRow("a full pile while one is empty")
        << int(Qt::Key_Space) << 0 << 0 << "pile 3 empty" << false << Text(texts::FillEmptyFirst);
    QTest::newRow("no card in hand") << int(Qt::Key_Return) << 0 << 1 << "no card" << false << Text(texts::DrawOrPass);
    QTest::newRow("a computer's turn") << int(Qt::Key_Space) << 0 << 0 << "Tipsu" << false << "";
    QTest::newRow("Ctrl+Space is no press") << int(Qt::Key_Space) << int(Qt::ControlModifier) << 0 << "plum" << false
                                            << "";
}

void TableFocusTest::pileKeysDoWhatAClickDoes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, pile);
    QFETCH(QString, table);
    QFETCH(bool, laid);
    QFETCH(QString, box);

    if (table == QLatin1String("pile 3 empty"))
        HumanToMove(*window, {Cherries, Lemons, NoCard}, Plums);
    else if (table == QLatin1String("no card"))
        HumanToMove(*window, Mixed, NoCard);
    else
        HumanToMove(*window, Mixed, Plums);
    if (table == QLatin1String("Tipsu"))
        window->GameRules().State().turn = 0;
    ImageControl* target = window->PileImage(pile);
    target->setFocus(Qt::OtherFocusReason);
    const TableState before = window->State();
    QSignalSpy clicks(target, &ImageControl::clicked);

    Press(key, modifiers);

    // The key is the pile's click, and the rules decide what it does.
    QCOMPARE(clicks.count(), modifiers == Qt::ControlModifier ? 0 : 1);
    const TableState& s = window->State();
    QCOMPARE(s.pileSize[pile], before.pileSize[pile] + (laid ? 1 : 0));
    QCOMPARE(s.cardInHand, laid ? 0 : before.cardInHand);
    if (laid)
        QCOMPARE(s.Top(pile), int(Plums));
    QCOMPARE(answerer->Texts(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(window->focusWidget(), target);
}

void TableFocusTest::heldSpaceLaysOneCard()
{
    HumanToMove(*window, Mixed, Plums);
    window->imKuvio2->setFocus(Qt::OtherFocusReason);
    QSignalSpy clicks(window->imKuvio2, &ImageControl::clicked);

    // One press, the keyboard's repeats, the release: a second card laid
    // without a second press would be a refusal at best.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(window->imKuvio2, &first);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(window->imKuvio2, &repeat);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(window->imKuvio2, &release);

    QCOMPARE(clicks.count(), 1);
    QVERIFY(answerer->Boxes().empty());
}

void TableFocusTest::upSpaceSpaceEndsNoGame()
{
    // The first turn as dealt. Each Space goes where the focus is, in a box
    // too, as a player's would.
    QCOMPARE(window->focusWidget(), window->btnUusi);
    answerer->SetInspector([](QMessageBox& box, const tipsu::test::ShownBox&) {
        QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box, Qt::Key_Space);
    });

    Press(Qt::Key_Up);
    Press(Qt::Key_Space);
    Press(Qt::Key_Space);

    QVERIFY(window->isVisible());
    QCOMPARE(window->State().gameOn, 1);
    QVERIFY(!answerer->Captions().contains(Text(texts::ConfirmCaption)));
    for (const QString& text : answerer->Texts())
        QVERIFY2(IsRefusal(text) || std::find(std::begin(texts::Payout), std::end(texts::Payout),
                                              text.toStdString()) != std::end(texts::Payout),
                 qPrintable(text));
}

void TableFocusTest::noArrowSequenceReachesACommand()
{
    // Every sequence of one to four arrows from either play button, then
    // Space: the focus never leaves the piles and the play buttons, and
    // Space there lays a card or is refused, nothing else.
    const std::array<Qt::Key, 4> arrows{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    for (QPushButton* start : {window->btnUusi, window->btnPass}) {
        for (int length = 1; length <= 4; ++length) {
            int combinations = 1;
            for (int i = 0; i < length; ++i)
                combinations *= static_cast<int>(arrows.size());
            for (int code = 0; code < combinations; ++code) {
                HumanToMove(*window, Mixed, Plums);
                start->setFocus(Qt::TabFocusReason);
                QString keys = start->objectName();
                for (int i = 0, rest = code; i < length; ++i, rest /= 4) {
                    const Qt::Key arrow = arrows[static_cast<size_t>(rest % 4)];
                    keys += QLatin1Char(' ') + QKeySequence(arrow).toString();
                    Press(arrow);
                    QVERIFY2(window->tableFocus->InPlayArea(window->focusWidget()), qPrintable(keys));
                }
                Press(Qt::Key_Space);
                QVERIFY2(window->isVisible() && window->State().gameOn == 1, qPrintable(keys));
                for (const tipsu::test::ShownBox& box : answerer->Boxes())
                    QVERIFY2(IsRefusal(box.text), qPrintable(keys + QStringLiteral(": ") + box.text));
                answerer->Clear();
            }
        }
    }
}

void TableFocusTest::ringFollowsTheKeyboard()
{
    const FocusRing* ring = window->tableFocus->Ring();
    auto ringed = [ring](const QWidget* control) {
        const int out = FocusRing::Gap + FocusRing::Width;
        return !ring->isHidden() && ring->geometry() == control->geometry().marginsAdded(QMargins(out, out, out, out));
    };
    // From the first turn on, before any key.
    QVERIFY(ringed(window->btnUusi));
    // The ring is a ring: the control inside it and the gap show through.
    const QRegion mask = ring->mask();
    const int edge = FocusRing::Gap + FocusRing::Width;
    QVERIFY(mask.contains(QPoint(0, 0)));
    QVERIFY(mask.contains(QPoint(FocusRing::Width - 1, edge + 5)));
    QVERIFY(!mask.contains(QPoint(FocusRing::Width, edge + 5)));
    QVERIFY(!mask.contains(QPoint(ring->width() / 2, ring->height() / 2)));

    Press(Qt::Key_Up);
    QVERIFY(ringed(window->imKuvio1));
    Press(Qt::Key_Right);
    QVERIFY(ringed(window->imKuvio2));
    Press(Qt::Key_Tab);
    QVERIFY(ringed(window->btnUusi));
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    QVERIFY(ringed(window->btnStop));

    // The ring stands above every control, so that nothing covers it.
    QCOMPARE(window->children().last(), static_cast<const QObject*>(ring));

    // While the computers play the focus rests where nothing is drawn.
    HumanToMove(*window, Mixed, NoCard);
    window->GameRules().State().wonThisTurn = 1;
    window->btnPass->setFocus(Qt::TabFocusReason);
    QVERIFY(ringed(window->btnPass));
    Press(Qt::Key_Space);
    QCOMPARE(window->focusWidget(), window->playStatus);
    QVERIFY(ring->isHidden());
}

void TableFocusTest::clicksMoveNoFocusAndHideTheRing()
{
    const FocusRing* ring = window->tableFocus->Ring();
    HumanToMove(*window, Mixed, Plums);
    Press(Qt::Key_Up);
    QCOMPARE(window->focusWidget(), window->imKuvio1);
    QVERIFY(!ring->isHidden());

    // A mouse player's clicks: the card laid on pile 3, the rules read.
    answerer->Answer(QStringLiteral("OK"));
    QTest::mouseClick(window->imKuvio3, Qt::LeftButton);
    QCOMPARE(window->State().Top(2), int(Plums));
    QVERIFY(ring->isHidden());
    QTest::mouseClick(window->btnHelp, Qt::LeftButton);
    QCOMPARE(answerer->Texts(), QStringList{Text(texts::RulesText)});
    QTest::mouseClick(window->btnUusi, Qt::LeftButton);
    QCOMPARE(window->State().cardInHand, 1);

    // The keyboard is still where it was; its next key shows the ring there.
    QCOMPARE(window->focusWidget(), window->imKuvio1);
    QVERIFY(ring->isHidden());
    Press(Qt::Key_Right);
    QCOMPARE(window->focusWidget(), window->imKuvio2);
    QVERIFY(!ring->isHidden());
    QCOMPARE(ring->geometry().center(), window->imKuvio2->geometry().center());
}

void TableFocusTest::buttonsLookTheSameWithTheFocus()
{
    // Qt's own sign of the focus, a thin line like a default button's, is
    // not drawn: the ring outside the button is the one sign.
    for (QPushButton* button : {window->btnPass, window->btnStop}) {
        window->btnUusi->setFocus(Qt::TabFocusReason);
        const QImage unfocused = button->grab().toImage();
        while (window->focusWidget() != button)
            Press(Qt::Key_Tab);
        QVERIFY(window->tableFocus->Ring()->isVisible());
        QCOMPARE(button->grab().toImage(), unfocused);
    }
}

void TableFocusTest::focusRestsAfterAPassByMouse()
{
    // The keyboard on a pile, the pass by the mouse: the computers' turn
    // leaves no pile in the focus for a stray Space.
    HumanToMove(*window, Mixed, NoCard);
    window->GameRules().State().wonThisTurn = 1;
    window->imKuvio2->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(window->btnPass, Qt::LeftButton);
    QCOMPARE(window->State().turn, 0);
    QCOMPARE(window->focusWidget(), window->playStatus);
}

void TableFocusTest::readerFindsThePilesFocusable()
{
    HumanToMove(*window, Mixed, Plums);
    Press(Qt::Key_Up);
    Press(Qt::Key_Right);
    for (ImageControl* pile : {window->imKuvio1, window->imKuvio2, window->imKuvio3}) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(pile);
        QCOMPARE(reader->role(), QAccessible::Button);
        QVERIFY(reader->state().focusable);
        QCOMPARE(bool(reader->state().focused), pile == window->imKuvio2);
    }
    // The picture of the focus is no control of its own to a reader.
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(window.get());
    for (int i = 0; i < form->childCount(); ++i)
        QVERIFY(qobject_cast<FocusRing*>(form->child(i)->object()) == nullptr);
    QCOMPARE(QAccessible::queryAccessibleInterface(window->imAbout)->state().focusable, false);
}

void TableFocusTest::windowDescriptionNamesTheKeys()
{
    auto description = [this] {
        return QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Description);
    };
    // As the game opens: where the keys are told, short.
    const QString opening = description();
    QVERIFY2(opening.contains(QStringLiteral("F1")) && opening.contains(QStringLiteral("T ")), qPrintable(opening));
    QVERIFY2(opening.split(QLatin1Char(' ')).size() <= 10, qPrintable(opening));

    // The rules' box ends with every key and what it does.
    QStringList descriptions;
    QString spoken;
    answerer->SetInspector([&](QMessageBox& box, const tipsu::test::ShownBox&) {
        spoken = QAccessible::queryAccessibleInterface(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                     ->text(QAccessible::Name);
        descriptions << ToldAfter(window->announcer->LastSpoken(), spoken);
    });
    Press(Qt::Key_F1);
    // The rules are seen as written and heard without their marks.
    QCOMPARE(spoken, Text(texts::RulesSpoken));
    QCOMPARE(answerer->Texts(), QStringList{Text(texts::RulesText)});
    QCOMPARE(descriptions.size(), 1);
    const QString keys = descriptions.first();
    for (const char* key : {"1, 2 ja 3 laittavat", "Nuolet valitsevat", "välilyönti painaa", "T kertoo tilanteen", "P pakkojen kortit",
                            "R toistaa", "Sarkain siirtyy", "F1 avaa ohjeet", "Control N aloittaa uuden pelin",
                            "Control Q lopettaa"})
        QVERIFY2(keys.contains(QString::fromUtf8(key)), key);
    // A reader says the window's description again whenever the window
    // comes back from a box: it is told once.
    QCOMPARE(description(), QString());
}

void TableFocusTest::refusalHintsNameAKeyThatWorks_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("text");
    // Which of the keys the hint names to press: "digits" (each pile
    // number it names), "Uusi kortti", "Passaa" or "Keskeytä peli".
    QTest::addColumn<QString>("follow");

    QTest::newRow("a second draw with a card in hand") << "plum" << "btnUusi" << Text(texts::PlaceFirst) << "digits";
    QTest::newRow("a pass with a card in hand") << "plum" << "btnPass" << Text(texts::PlaceFirst) << "digits";
    QTest::newRow("a full pile while one is empty")
        << "empty pile" << "imKuvio1" << Text(texts::FillEmptyFirst) << "digits";
    QTest::newRow("a pass with a pile empty")
        << "empty pile, no card" << "btnPass" << Text(texts::MustFillEmpty) << "Uusi kortti";
    QTest::newRow("a pile with no card in hand, then a draw")
        << "no card" << "imKuvio2" << Text(texts::DrawOrPass) << "Uusi kortti";
    QTest::newRow("a pile with no card in hand, then a pass")
        << "no card" << "imKuvio2" << Text(texts::DrawOrPass) << "Passaa";
    QTest::newRow("a fourth draw") << "three drawn, no card" << "btnUusi" << Text(texts::ThreeDrawn) << "Passaa";
    QTest::newRow("a fourth draw with the third card in hand")
        << "three drawn" << "btnUusi" << Text(texts::ThreeDrawn) << "digits";
    QTest::newRow("a draw after a payout") << "won, no card" << "btnUusi" << Text(texts::PassAfterWin) << "Passaa";
    QTest::newRow("a draw from an empty stock")
        << "bankrupt, no card" << "btnUusi" << Text(texts::AlreadyBankrupt) << "Passaa";
    QTest::newRow("a new game during a game")
        << "plum" << "Ctrl+N" << Text(texts::NoNewGameDuringGame) << "Keskeytä peli";
}

void TableFocusTest::refusalHintsNameAKeyThatWorks()
{
    QFETCH(QString, situation);
    QFETCH(QString, press);
    QFETCH(QString, text);
    QFETCH(QString, follow);

    auto lay = [&] {
        const bool emptyPile = situation.startsWith(QLatin1String("empty pile"));
        const bool noCard = situation.contains(QLatin1String("no card"));
        HumanToMove(*window, emptyPile ? std::array<int, 3>{Cherries, Lemons, NoCard} : Mixed,
                    noCard ? NoCard : Plums, situation.startsWith(QLatin1String("three drawn")) ? 3 : 1);
        TableState& s = window->GameRules().State();
        if (situation.startsWith(QLatin1String("won")))
            s.wonThisTurn = 1;
        if (situation.startsWith(QLatin1String("bankrupt")))
            s.pileSize[StockOf(HumanSeat)] = 0;
    };
    lay();
    QStringList descriptions;
    QString spoken;
    answerer->SetInspector([&](QMessageBox& box, const tipsu::test::ShownBox&) {
        spoken = QAccessible::queryAccessibleInterface(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                     ->text(QAccessible::Name);
        descriptions << ToldAfter(window->announcer->LastSpoken(), spoken);
    });
    auto refuse = [&] {
        if (press == QLatin1String("Ctrl+N")) {
            Press(Qt::Key_N, Qt::ControlModifier);
        } else {
            Named(press)->setFocus(Qt::TabFocusReason);
            Press(Qt::Key_Space);
        }
    };
    refuse();

    // The text stays word for word; what the box tells ends with the hint.
    QCOMPARE(answerer->Texts(), QStringList{text});
    QCOMPARE(descriptions.size(), 1);
    // A reader hears the text without its ellipsis.
    QVERIFY2(!spoken.contains(QStringLiteral("..")) && spoken.size() + 2 >= text.size(), qPrintable(spoken));
    const QString hint = descriptions.first();
    answerer->SetInspector({});
    answerer->Clear();
    const TableState before = window->State();
    auto noBox = [&] { return answerer->Texts().isEmpty(); };

    if (follow == QLatin1String("digits")) {
        // Every pile the hint names takes the card.
        const qsizetype at = hint.lastIndexOf(QStringLiteral("numerolla "));
        QVERIFY2(at >= 0, qPrintable(hint));
        const QStringList numbers = hint.mid(at).split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
        QVERIFY2(!numbers.isEmpty(), qPrintable(hint));
        for (const QString& number : numbers) {
            lay();
            const int pile = number.toInt() - 1;
            const int size = window->State().pileSize[pile];
            Press(Qt::Key_0 + number.toInt());
            QVERIFY2(noBox(), qPrintable(number + QStringLiteral(": ") + answerer->Texts().join(QLatin1Char(' '))));
            QCOMPARE(window->State().cardInHand, 0);
            QCOMPARE(window->State().pileSize[pile], size + 1);
        }
        return;
    }
    QVERIFY2(hint.contains(follow), qPrintable(hint));
    QWidget* target = follow == QLatin1String("Uusi kortti") ? static_cast<QWidget*>(window->btnUusi)
                    : follow == QLatin1String("Passaa")      ? static_cast<QWidget*>(window->btnPass)
                                                             : static_cast<QWidget*>(window->btnStop);
    // "nuolilla": Up and Down lead there; "sarkaimella": Tab does.
    const bool byTab = hint.contains(QStringLiteral("sarkaimella ") + follow);
    QVERIFY2(byTab || hint.contains(QStringLiteral("nuolilla")), qPrintable(hint));
    for (int i = 0; i < 6 && window->focusWidget() != target; ++i) {
        if (byTab)
            Press(Qt::Key_Tab);
        else
            Press(window->focusWidget() == window->btnPass ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(window->focusWidget(), target);
    if (byTab)
        answerer->Answer(QStringLiteral("Ei"));
    Press(Qt::Key_Space);
    const TableState& after = window->State();
    if (follow == QLatin1String("Uusi kortti")) {
        QVERIFY2(noBox(), qPrintable(answerer->Texts().join(QLatin1Char(' '))));
        QCOMPARE(after.drawnThisTurn, before.drawnThisTurn + 1);
        QCOMPARE(after.cardInHand, 1);
    } else if (follow == QLatin1String("Passaa")) {
        QVERIFY2(noBox(), qPrintable(answerer->Texts().join(QLatin1Char(' '))));
        QVERIFY(after.turn != HumanSeat);
    } else {
        QCOMPARE(answerer->Texts(), QStringList{Text(texts::ConfirmStop)});
    }
}

void TableFocusTest::edgeArrowsSayWhereTheFocusStays_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("heard");

    QTest::newRow("Left on pile 1") << "imKuvio1" << int(Qt::Key_Left) << "Reuna, valittuna pino 1.";
    QTest::newRow("Right on pile 3") << "imKuvio3" << int(Qt::Key_Right) << "Reuna, valittuna pino 3.";
    QTest::newRow("Up on a pile") << "imKuvio2" << int(Qt::Key_Up) << "Reuna, valittuna pino 2.";
    QTest::newRow("Down on Passaa") << "btnPass" << int(Qt::Key_Down) << "Reuna, valittuna Passaa.";
    QTest::newRow("Left on Uusi kortti") << "btnUusi" << int(Qt::Key_Left) << "Reuna, valittuna Uusi kortti.";
    QTest::newRow("Up on the first command") << "btnStop" << int(Qt::Key_Up) << "Reuna, valittuna Keskeytä peli.";
    QTest::newRow("Down on the last command") << "btnQuit" << int(Qt::Key_Down) << "Reuna, valittuna Ulos.";
    // While the computers play the buttons are off: Down from a pile stays.
    QTest::newRow("Down from a pile, buttons off") << "imKuvio1" << int(Qt::Key_Down) << "Reuna, valittuna pino 1.";
    // An arrow that moves says nothing of its own: the reader names the
    // control it reaches.
    QTest::newRow("Right on pile 1 moves") << "imKuvio1" << int(Qt::Key_Right) << "";
}

void TableFocusTest::edgeArrowsSayWhereTheFocusStays()
{
    QFETCH(QString, from);
    QFETCH(int, arrow);
    QFETCH(QString, heard);

    HumanToMove(*window, Mixed, Plums);
    if (QString(QTest::currentDataTag()).contains(QLatin1String("buttons off"))) {
        window->btnUusi->setEnabled(false);
        window->btnPass->setEnabled(false);
    }
    QTest::qWait(5);
    Named(from)->setFocus(Qt::TabFocusReason);
    QSignalSpy spy(window->announcer, &Announcer::announced);
    Press(arrow);
    QTest::qWait(5);
    QCOMPARE(window->focusWidget() == Named(from), !heard.isEmpty());
    QStringList said;
    for (const QList<QVariant>& call : spy)
        said << call.at(0).toString();
    QCOMPARE(said, heard.isEmpty() ? QStringList{} : QStringList{heard});
    // R says the game's last words again, not the keyboard's.
    QVERIFY(window->announcer->LastSpoken() != heard);
}

TIPSU_QTEST_MAIN(TableFocusTest)
#include "TableFocusTest.moc"
