// How the game's boxes look and answer beyond their texts: wide enough for
// their captions, no minimise button, the keys K and E, placed below the
// table piles and kept on the screen, and the error box over the game.

#include "Application.h"
#include "Messages.h"
#include "ModalAnswerer.h"
#include "ToolkitTestMain.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>


using tipsu::test::ModalAnswerer;

namespace {

enum class Kind { Message, YesNo, Error };

// Opens a box of the kind over the parent; the answerer sees it.
void Open(Kind kind, QWidget* parent, const QString& text)
{
    switch (kind) {
    case Kind::Message: tipsu::ShowMessage(parent, text); break;
    case Kind::YesNo: tipsu::AskYesNo(parent, text, QStringLiteral("Vahvistus")); break;
    case Kind::Error: tipsu::Application::ShowError(text); break;
    }
}

}  // namespace

class BoxesTest : public QObject {
    Q_OBJECT
private slots:
    void boxesFitTheirCaptionsAndCannotBeMinimised_data();
    void boxesFitTheirCaptionsAndCannotBeMinimised();
    void yesNoAnswersToItsUnderlinedLetters_data();
    void yesNoAnswersToItsUnderlinedLetters();
    void boxesOpenBelowTheBoxTopAndStayOnTheScreen_data();
    void boxesOpenBelowTheBoxTopAndStayOnTheScreen();
    void errorBoxOpensOverTheGameWindow();
};

void BoxesTest::boxesFitTheirCaptionsAndCannotBeMinimised_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("shortest message") << int(Kind::Message) << QStringLiteral("Sinä voitit!");
    QTest::newRow("yes/no") << int(Kind::YesNo) << QStringLiteral("Lopetetaanko?");
    QTest::newRow("error") << int(Kind::Error) << QStringLiteral("Ei");
}

void BoxesTest::boxesFitTheirCaptionsAndCannotBeMinimised()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QWidget window;
    window.resize(592, 453);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalAnswerer answerer;
    int width = 0;
    int captionWidth = 0;
    Qt::WindowFlags flags;
    answerer.SetInspector([&](QMessageBox& box, const tipsu::test::ShownBox&) {
        width = box.width();
        QFont bold = box.font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(box.windowTitle());
        flags = box.windowFlags();
    });

    Open(Kind(kind), &window, text);

    QCOMPARE(answerer.Boxes().size(), size_t{1});
    // A frame puts an icon left of the caption and buttons right of it, each
    // about a caption's height wide: room for four of them.
    const int room = 4 * QFontMetrics(QApplication::font()).height();
    QVERIFY2(width >= captionWidth + room,
             qPrintable(QStringLiteral("%1 pixels for a caption of %2").arg(width).arg(captionWidth)));
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
}

void BoxesTest::yesNoAnswersToItsUnderlinedLetters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");
    QTest::newRow("K") << int(Qt::Key_K) << true;
    QTest::newRow("E") << int(Qt::Key_E) << false;
}

void BoxesTest::yesNoAnswersToItsUnderlinedLetters()
{
    QFETCH(int, key);
    QFETCH(bool, yes);
    QWidget window;
    window.show();
    QStringList texts;
    // No answerer: the key is typed into the box as a player would.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        poll.stop();
        for (QAbstractButton* button : box->buttons())
            texts << button->text();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
    });
    poll.start();
    // Should the key do nothing, the box would stay open: close it late.
    QTimer::singleShot(5000, this, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });

    const bool answer = tipsu::AskYesNo(&window, QStringLiteral("Lopetetaanko?"), QStringLiteral("Vahvistus"));

    QCOMPARE(answer, yes);
    // "&" marks the underlined letter.
    QCOMPARE(texts, (QStringList{QStringLiteral("&Kyllä"), QStringLiteral("&Ei")}));
}

void BoxesTest::boxesOpenBelowTheBoxTopAndStayOnTheScreen_data()
{
    QTest::addColumn<QPoint>("windowPlace");
    QTest::addColumn<bool>("withBoxTop");
    QTest::addColumn<bool>("belowTop");  // the box starts at the box top
    QTest::newRow("the design's place") << QPoint(188, 101) << true << true;
    QTest::newRow("no box top set") << QPoint(188, 101) << false << false;
    QTest::newRow("window at the screen's bottom") << QPoint(188, 100000) << true << false;
    QTest::newRow("window off the right edge") << QPoint(100000, 101) << true << true;
}

void BoxesTest::boxesOpenBelowTheBoxTopAndStayOnTheScreen()
{
    QFETCH(QPoint, windowPlace);
    QFETCH(bool, withBoxTop);
    QFETCH(bool, belowTop);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(592, 453);
    // The offscreen platform keeps a window where it is put, off the screen
    // included, as a window manager need not.
    window.move(std::min(windowPlace.x(), screen.right() - 100), std::min(windowPlace.y(), screen.bottom() - 100));
    if (withBoxTop)
        tipsu::SetBoxTop(&window, 296);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalAnswerer answerer;
    QRect box;
    answerer.SetInspector([&](QMessageBox& shown, const tipsu::test::ShownBox&) {
        box = shown.frameGeometry();
    });

    tipsu::ShowMessage(&window, QStringLiteral("Kirsikat! 2 lappua joka pelaajalta."));

    QVERIFY(!box.isEmpty());
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y())
                                                  .arg(box.width()).arg(box.height())));
    // Where a platform puts a box's frame, rather than its client area, at
    // the place asked for, the box lies lower and further right by the frame.
    const QRect client = window.geometry();
    const int frameTop = client.top() - window.frameGeometry().top();
    const int frameLeft = client.left() - window.frameGeometry().left();
    const QString where = QStringLiteral("frame top %1 for a box top at %2").arg(box.top()).arg(client.top() + 296);
    if (belowTop)
        QVERIFY2(box.top() >= client.top() + 296 && box.top() <= client.top() + 296 + frameTop, qPrintable(where));
    else if (withBoxTop)
        QVERIFY2(box.top() < client.top() + 296, qPrintable(where));
    // Centred across the window where the screen lets it be.
    if (screen.contains(window.frameGeometry()))
        QVERIFY(std::abs(box.center().x() - client.center().x()) <= frameLeft + 1);
}

void BoxesTest::errorBoxOpensOverTheGameWindow()
{
    ModalAnswerer answerer;
    QWidget* owner = nullptr;
    answerer.SetInspector([&](QMessageBox& box, const tipsu::test::ShownBox&) { owner = box.parentWidget(); });

    // Before the game window is shown there is nothing to open over.
    Open(Kind::Error, nullptr, QStringLiteral("Alku kaatui"));
    QCOMPARE(owner, nullptr);

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Open(Kind::Error, nullptr, QStringLiteral("Tapahtuma kaatui"));
    QCOMPARE(owner, &window);

    // Over a box that is open at the time, which itself lies over the game.
    answerer.Clear();
    answerer.Answer({QStringLiteral("OK"), QStringLiteral("OK")});
    bool seen = false;
    bool overBox = false;
    QWidget* boxOwner = nullptr;
    QTimer::singleShot(0, [&] {
        // The inner box is seen first; the outer one after it closes.
        answerer.SetInspector([&](QMessageBox& box, const tipsu::test::ShownBox&) {
            if (seen)
                return;
            seen = true;
            overBox = qobject_cast<QMessageBox*>(box.parentWidget()) != nullptr;
            boxOwner = overBox ? box.parentWidget()->parentWidget() : nullptr;
        });
        Open(Kind::Error, nullptr, QStringLiteral("Ajastin kaatui"));
    });
    answerer.SetInspector({});
    tipsu::ShowMessage(&window, QStringLiteral("Luumut! Pino pöydästä!"));
    QCOMPARE(answerer.Texts(), (QStringList{QStringLiteral("Ajastin kaatui"), QStringLiteral("Luumut! Pino pöydästä!")}));
    QVERIFY(overBox);
    QCOMPARE(boxOwner, &window);
}

TIPSU_QTEST_MAIN(BoxesTest)
#include "BoxesTest.moc"
