// How the game's boxes look and answer beyond their texts: wide enough for
// their captions, no minimise button, the keys K and E, placed clear of what
// they speak of and kept on the screen, and the error box over the game.

#include "Application.h"
#include "BoxPlacement.h"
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
    void boxesLeaveWhatTheySpeakOfInView_data();
    void boxesLeaveWhatTheySpeakOfInView();
    void boxesStayOnTheScreen_data();
    void boxesStayOnTheScreen();
    void boxesOverTheWindowSparePlayersAndTitleBar_data();
    void boxesOverTheWindowSparePlayersAndTitleBar();
    void windowComesOntoTheScreen_data();
    void windowComesOntoTheScreen();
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

namespace {

// The game's layout at the design's place: the window's frame, the table
// piles, the human's corner (stock, card in hand, the two play buttons) and
// the rest of the table, in the window's own coordinates.
const QMargins Frame(4, 23, 4, 4);
const QRect Piles(128, 160, 289, 129);
const QList<QRect> HumanCorner{QRect(224, 304, 102, 122), QRect(328, 336, 40, 50), QRect(120, 312, 97, 41),
                               QRect(120, 368, 97, 41)};
const QList<QRect> Table{Piles, QRect(0, 136, 102, 122), QRect(208, 32, 102, 122), QRect(448, 168, 102, 122),
                         QRect(440, 8, 113, 121), QRect(520, 408, 64, 40), QRect(8, 104, 80, 39)};

QList<QRect> Moved(QList<QRect> rects, QPoint by)
{
    for (QRect& rect : rects)
        rect.translate(by);
    return rects;
}

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

void BoxesTest::boxesLeaveWhatTheySpeakOfInView_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("client");  // empty: no window
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("refusal");
    QTest::addColumn<bool>("besideWindow");  // off the window, and no further than this from it
    QTest::addColumn<bool>("offTable");      // over the window but on none of the table
    const QRect wide(0, 0, 1600, 1200);
    const QRect design(188, 101, 592, 453);
    QTest::newRow("refusal, room below") << wide << design << QSize(420, 90) << true << true << false;
    QTest::newRow("payout, room below") << wide << design << QSize(300, 90) << false << true << false;
    QTest::newRow("rules, room below") << wide << design << QSize(520, 260) << false << true << false;
    QTest::newRow("room on the right only") << QRect(0, 0, 1100, 560) << QRect(4, 23, 592, 453) << QSize(420, 90)
                                            << true << true << false;
    QTest::newRow("room on the left only") << QRect(0, 0, 1100, 560) << QRect(504, 23, 592, 453)
                                           << QSize(420, 90) << true << true << false;
    QTest::newRow("maximised, refusal") << wide << QRect(4, 23, 1592, 1173) << QSize(420, 90) << true << false
                                        << true;
    QTest::newRow("maximised, rules") << wide << QRect(4, 23, 1592, 1173) << QSize(520, 260) << false << false
                                      << true;
    QTest::newRow("scale 2: no room around, refusal") << QRect(0, 0, 800, 600) << design << QSize(420, 90) << true
                                                      << false << false;
    QTest::newRow("scale 2: no room around, payout") << QRect(0, 0, 800, 600) << design << QSize(300, 90) << false
                                                     << false << false;
    QTest::newRow("no window") << wide << QRect() << QSize(420, 90) << false << false << false;
}

void BoxesTest::boxesLeaveWhatTheySpeakOfInView()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, client);
    QFETCH(QSize, box);
    QFETCH(bool, refusal);
    QFETCH(bool, besideWindow);
    QFETCH(bool, offTable);
    tipsu::BoxSurroundings around;
    around.screen = screen;
    QList<QRect> keep{Piles};
    if (refusal)
        keep.append(HumanCorner);
    if (!client.isEmpty()) {
        around.window = client.marginsAdded(Frame);
        around.keepClear = Moved(keep, client.topLeft());
        around.table = Moved(Table + HumanCorner, client.topLeft());
    }

    const QRect placed(tipsu::PlaceBox(around, box), box);

    QVERIFY2(screen.contains(placed), qPrintable(Describe(placed)));
    for (const QRect& rect : around.keepClear)
        QVERIFY2(!placed.intersects(rect), qPrintable(Describe(placed) + QStringLiteral(" covers ") + Describe(rect)));
    if (besideWindow) {
        QVERIFY2(!placed.intersects(around.window), qPrintable(Describe(placed)));
        // Beside it: not somewhere far across the screen.
        const QRect near = around.window.adjusted(-box.width() - 16, -box.height() - 16, box.width() + 16,
                                                  box.height() + 16);
        QVERIFY2(near.contains(placed), qPrintable(Describe(placed)));
    }
    if (offTable) {
        for (const QRect& rect : around.table)
            QVERIFY2(!placed.intersects(rect), qPrintable(Describe(placed) + QStringLiteral(" covers ") + Describe(rect)));
        // Near the table still, not in a far corner of the screen.
        QVERIFY2(placed.left() < client.left() + 592 + 64 && placed.top() < client.top() + 453 + 64,
                 qPrintable(Describe(placed)));
    }
    if (client.isEmpty())
        QVERIFY(std::abs(placed.center().x() - screen.center().x()) <= 1);
}

void BoxesTest::boxesStayOnTheScreen_data()
{
    QTest::addColumn<QPoint>("windowPlace");
    QTest::newRow("the design's place") << QPoint(188, 101);
    QTest::newRow("window at the screen's bottom") << QPoint(188, 100000);
    QTest::newRow("window off the right edge") << QPoint(100000, 101);
}

void BoxesTest::boxesStayOnTheScreen()
{
    QFETCH(QPoint, windowPlace);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(592, 453);
    // The offscreen platform keeps a window where it is put, off the screen
    // included, as a window manager need not.
    window.move(std::min(windowPlace.x(), screen.right() - 100), std::min(windowPlace.y(), screen.bottom() - 100));
    tipsu::SetBoxSurroundings(&window, {Piles}, Table);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalAnswerer answerer;
    QRect box;
    answerer.SetInspector([&](QMessageBox& shown, const tipsu::test::ShownBox&) {
        box = shown.frameGeometry();
    });

    // A refusal, told what it speaks of; the piles are the window's own choice.
    tipsu::ShowMessage(&window, QStringLiteral("Valitse paikka edelliselle kortille klikkaamalla pinoa."),
                       QList<QRect>{Piles} + HumanCorner);

    QVERIFY(!box.isEmpty());
    QVERIFY2(screen.contains(box), qPrintable(Describe(box)));
    if (!screen.contains(window.frameGeometry()))
        return;
    // Where a platform puts a box's frame, rather than its client area, at
    // the place asked for, the box lies lower and further right by the frame.
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(), 0, 0);
    const QRect frameOnly = box.marginsRemoved(frame);
    for (const QRect& rect : Moved(QList<QRect>{Piles} + HumanCorner, window.geometry().topLeft()))
        QVERIFY2(!frameOnly.intersects(rect), qPrintable(Describe(box) + QStringLiteral(" covers ") + Describe(rect)));
}

void BoxesTest::boxesOverTheWindowSparePlayersAndTitleBar_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("playersClear");  // a place clear of every player exists
    QTest::addColumn<bool>("titleClear");
    QTest::addColumn<qint64>("mostCovered");  // of the players' pixels
    // The window at scale 1 fills most of a small screen; only its own empty
    // parts are left for a box.
    const QRect small(0, 0, 600, 500);
    QTest::newRow("small box: beside the piles, clear of the players") << small << QSize(100, 60) << true << true << qint64(0);
    QTest::newRow("wide box: in an empty part of the table") << small << QSize(150, 90) << true << true << qint64(0);
    // Where every place covers some player, the least: a corner of a name
    // or a card in hand rather than most of a stock, which would cover less
    // of the table as a whole.
    QTest::newRow("long box: a corner of the players") << small << QSize(250, 100) << false << true << qint64(600);
    QTest::newRow("longer box: a corner of the players") << small << QSize(300, 80) << false << true << qint64(1500);
    QTest::newRow("tall box: off the title bar") << small << QSize(120, 300) << false << true << qint64(120 * 300);
    QTest::newRow("box the screen's height: nowhere but over the title bar") << small << QSize(120, 490) << false
                                                                            << false << qint64(120 * 490);
}

void BoxesTest::boxesOverTheWindowSparePlayersAndTitleBar()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, box);
    QFETCH(bool, playersClear);
    QFETCH(bool, titleClear);
    QFETCH(qint64, mostCovered);
    const QRect client(4, 23, 592, 453);
    tipsu::BoxSurroundings around;
    around.screen = screen;
    around.window = client.marginsAdded(Frame);
    around.keepClear = Moved({Piles}, client.topLeft());
    around.titleBar = QRect(around.window.topLeft(), QSize(around.window.width(), Frame.top()));
    // The stocks, the cards in hand and the names.
    const QList<QRect> players{QRect(0, 136, 102, 122), QRect(208, 32, 102, 122), QRect(448, 168, 102, 122),
                               QRect(224, 304, 102, 122), QRect(24, 264, 40, 50), QRect(312, 72, 40, 50),
                               QRect(472, 296, 40, 50), QRect(328, 336, 40, 50), QRect(8, 104, 80, 39),
                               QRect(208, 0, 96, 39), QRect(424, 136, 150, 39)};
    around.players = Moved(players, client.topLeft());
    around.table = Moved(Table, client.topLeft()) + around.players;

    const tipsu::BoxPlace place = tipsu::PlaceBoxScored(around, box);
    const QRect placed(place.at, box);

    QVERIFY2(screen.contains(placed), qPrintable(Describe(placed)));
    QCOMPARE(place.onScreen, true);
    QCOMPARE(place.keepCovered, 0);
    QCOMPARE(place.titleCovered == 0, titleClear);
    if (titleClear)
        QVERIFY2(!placed.intersects(around.titleBar), qPrintable(Describe(placed)));
    // The scores say what the place covers.
    qint64 covered = 0;
    for (const QRect& rect : around.players)
        covered += rect.intersected(placed).isEmpty() ? 0 : qint64(rect.intersected(placed).width()) * rect.intersected(placed).height();
    QCOMPARE(place.playersCovered, covered);
    QVERIFY2(covered <= mostCovered, qPrintable(QString::number(covered)));
    QCOMPARE(place.Clear(), playersClear && titleClear);
}

void BoxesTest::windowComesOntoTheScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("expected");
    const QSize design(594, 478);
    // The screen's room for windows: 910 x 560 below a 24-pixel panel.
    QTest::newRow("fits: the design's place") << QRect(QPoint(188, 101), design) << QPoint(188, 101);
    QTest::newRow("off the bottom: up just enough") << QRect(QPoint(188, 101), QSize(594, 500)) << QPoint(188, 84);
    QTest::newRow("off the right: left just enough") << QRect(QPoint(400, 30), QSize(600, 300)) << QPoint(310, 30);
    QTest::newRow("off the top left: in") << QRect(QPoint(-30, 10), QSize(300, 300)) << QPoint(0, 24);
    QTest::newRow("larger than the room: top left kept") << QRect(QPoint(188, 101), QSize(2962, 2290)) << QPoint(0, 24);
    QTest::newRow("wider only: left edge kept, bottom fitted") << QRect(QPoint(188, 200), QSize(1000, 400))
                                                                << QPoint(0, 184);
}

void BoxesTest::windowComesOntoTheScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, expected);
    const QRect room(0, 24, 910, 560);
    QCOMPARE(tipsu::FitOnScreen(room, frame), expected);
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
