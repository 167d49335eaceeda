/*
 * Opens the toolkit's message and question boxes for real and checks what they showed and what
 * they returned. A box call blocks until its box is closed, so the answerer must exist, with its
 * answers and inspector set, before the call; its record of boxes is read once the call has
 * returned. The cases cover wording, buttons and parent, the result of the different ways to close
 * a question, and a box opened inside another.
 */
#include "Messages.h"
#include "ModalAnswerer.h"
#include "ToolkitTestMain.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using tipsu::test::ModalAnswerer;
using tipsu::test::ShownBox;

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    void showMessageHasTheTitleAndOneOkButton();
    void askYesNo_data();
    void askYesNo();
    void boxesOpenedInsideAnotherBoxAreAnsweredInnermostFirst();
};

void MessagesTest::showMessageHasTheTitleAndOneOkButton()
{
    QWidget window;
    window.show();
    ModalAnswerer answerer;
    // The tags would turn into bold type if the box guessed the format, and the length forces a
    // wrap, so one text serves both checks.
    const QString text = QStringLiteral("Pelaaja <b>voitti</b>! Kirsikat: 2 korttia joka pelaajalta, "
                                        "sitruunat 3 k. j. p. ja niin edelleen, kunnes rivi on "
                                        "ikkunaa pitempi ja se on rivitettävä.");
    // The inspector is handed the box while ShowMessage is still blocked; these locals carry what
    // it saw out to the checks below.
    bool plain = false;
    bool wraps = false;
    QWidget* owner = nullptr;
    answerer.SetInspector([&](QMessageBox& box, const ShownBox&) {
        plain = box.textFormat() == Qt::PlainText;
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        wraps = label != nullptr && label->wordWrap();
        owner = box.parentWidget();
    });

    tipsu::ShowMessage(&window, text);

    QCOMPARE(answerer.Boxes().size(), size_t{1});
    const ShownBox& shown = answerer.Boxes().front();
    QCOMPARE(shown.caption, QStringLiteral("Tipsun Tärpit"));
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    // No answer was queued, so this is the answerer's own choice for a box with a single button.
    QCOMPARE(shown.answer, QStringLiteral("OK"));
    QVERIFY(plain);
    QVERIFY(wraps);
    QCOMPARE(owner, &window);
}

void MessagesTest::askYesNo_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Kyllä") << QStringLiteral("Kyllä") << true << QStringLiteral("Kyllä");
    QTest::newRow("Ei") << QStringLiteral("Ei") << false << QStringLiteral("Ei");
    // Escape and the window's close button press neither button, and both must count as a no.
    QTest::newRow("Escape") << ModalAnswerer::EscapeKey << false << ModalAnswerer::EscapeKey;
    QTest::newRow("window closed") << ModalAnswerer::CloseWindow << false << ModalAnswerer::CloseWindow;
    // An empty answer is not queued at all. The answerer then presses Ei by itself, although Kyllä
    // is the default button.
    QTest::newRow("no answer queued") << QString() << false << QStringLiteral("Ei");
}

void MessagesTest::askYesNo()
{
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    QFETCH(QString, pressed);
    QWidget window;
    window.show();
    ModalAnswerer answerer;
    if (!answer.isEmpty())
        answerer.Answer(answer);
    const QString question = QStringLiteral("Oletko varma, että haluat keskeyttää pelin?");

    QCOMPARE(tipsu::AskYesNo(&window, question, QStringLiteral("Vahvistus")), yes);

    QCOMPARE(answerer.Boxes().size(), size_t{1});
    const ShownBox& shown = answerer.Boxes().front();
    QCOMPARE(shown.caption, QStringLiteral("Vahvistus"));
    QCOMPARE(shown.text, question);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(shown.buttons, (QStringList{QStringLiteral("Kyllä"), QStringLiteral("Ei")}));
    QCOMPARE(shown.defaultButton, QStringLiteral("Kyllä"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.answer, pressed);
    QVERIFY(!shown.stayedOpen);
}

void MessagesTest::boxesOpenedInsideAnotherBoxAreAnsweredInnermostFirst()
{
    // The inner box opens in the outer box's event loop, before the answerer
    // first looks, as a tick's message would while another is open.
    ModalAnswerer answerer(nullptr, 50);
    // Answers are used in the order queued: Kyllä goes to the inner question, OK to the outer
    // message.
    answerer.Answer({QStringLiteral("Kyllä"), QStringLiteral("OK")});
    bool inner = false;
    // A zero timer fires only when an event loop runs, and the first to run is the one inside
    // ShowMessage.
    QTimer::singleShot(0, [&] {
        inner = tipsu::AskYesNo(nullptr, QStringLiteral("sisempi"), QStringLiteral("Vahvistus"));
    });

    tipsu::ShowMessage(nullptr, QStringLiteral("ulompi"));

    QVERIFY(inner);
    QCOMPARE(answerer.Texts(), (QStringList{QStringLiteral("sisempi"), QStringLiteral("ulompi")}));
    QCOMPARE(answerer.Boxes()[0].answer, QStringLiteral("Kyllä"));
    QCOMPARE(answerer.Boxes()[1].answer, QStringLiteral("OK"));
    // Both answers were used, so neither box fell back on an answer of the answerer's own.
    QCOMPARE(answerer.PendingAnswers(), 0);
}

TIPSU_QTEST_MAIN(MessagesTest)
#include "MessagesTest.moc"
