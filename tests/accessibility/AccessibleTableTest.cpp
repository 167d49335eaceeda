// What a screen reader finds on the table, read through Qt's accessibility
// interfaces on the offscreen platform: the names and roles of the controls,
// the press action of the table piles, and the name-changed events that tell
// a listening reader about a move.

#include "ModalAnswerer.h"
#include "TableSetup.h"
#include "Tipsumain.h"
#include "ToolkitTestMain.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>
#include <vector>

using namespace tipsu;
using tipsu::test::ModalAnswerer;
using tipsu::test::ClearTable;
using tipsu::test::FillWith;

namespace {

// Qt owns the interface it returns and keeps it in a cache, so callers must not delete it.
QAccessibleInterface* Interface(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Asks for the name anew at each call, so the result is what a reader would be told at that
// moment.
QString NameOf(QObject* object)
{
    return Interface(object)->text(QAccessible::Name);
}

// Uses the action a screen reader would use, not a mouse event. A failed QVERIFY leaves only this
// helper: the test is marked as failed, but its remaining lines still run.
void Press(QObject* object)
{
    QAccessibleActionInterface* actions = Interface(object)->actionInterface();
    QVERIFY(actions != nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// The human to move with a plum in hand over three different tops: a
// placement that wins nothing and so opens no message.
void HumanHoldsAPlum(TfrmMain& window)
{
    // LayTurn gets only the state, so the two calls after it are needed to bring the names of the
    // piles and the hand up to date.
    tipsu::test::LayTurn(window.GameRules().State(), HumanSeat, {Cherries, Lemons, Oranges}, Plums);
    window.ShowPiles();
    window.ShowHandCard(HumanSeat, Plums, 0);
}

// The name-changed events as a reader would hear them: whose name, and what
// the name said when the event came.
struct Announcement {
    // Only compared with the window's controls to find a name. It dangles once the window is gone,
    // so cleanup empties the list.
    QObject* object;
    QString name;
};
// Global because Qt takes the update handler as a plain function pointer, which cannot carry a
// test object with it.
std::vector<Announcement> announcements;

// Reads the name at once, inside the event; read later, two changes of one control would both show
// the last name. Events without an object are passed over, as there would be nothing to ask for a
// name.
void RecordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged && event->object() != nullptr)
        announcements.push_back({event->object(), NameOf(event->object())});
}

}  // namespace

// Each test row runs on its own window and answerer, made in init and destroyed in cleanup, while
// the accessibility switch and the event handler are set once for the whole run. A slot ending in
// _data supplies the rows for the test of the same name.
class AccessibleTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void namesOfATable_data();
    void namesOfATable();
    void everyKindByName_data();
    void everyKindByName();
    void rolesAndActions_data();
    void rolesAndActions();
    void everyControlIsNamed();
    void pressLaysTheCardAsAClickDoes();
    void pressRefusedWhereAClickIs_data();
    void pressRefusedWhereAClickIs();
    void onlyRealChangesAreAnnounced();

private:
    QWidget* Control(const QString& name) const;
    QString ControlName(const QObject* object) const;

    // The window is built with this generator; being declared first, it is destroyed last.
    ClockRandom random;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<ModalAnswerer> answerer;
};

void AccessibleTableTest::initTestCase()
{
    // Qt sends its accessibility events only while a screen reader is
    // listening; the platform's switch is the one way to say that one is.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    // Stops here if the platform has no accessibility support, since the next line uses the
    // pointer.
    QVERIFY(platform != nullptr);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(RecordAnnouncement);
}

void AccessibleTableTest::cleanupTestCase()
{
    // Null removes the handler, so events after the tests no longer reach the list.
    QAccessible::installUpdateHandler(nullptr);
}

void AccessibleTableTest::init()
{
    // Set again before every test, so that each window starts from the same deal and no draw of an
    // earlier test shifts it.
    random = test::FixedDeal();
    window = std::make_unique<TfrmMain>(random);
    answerer = std::make_unique<ModalAnswerer>();
    // Drops whatever building the window announced.
    announcements.clear();
}

void AccessibleTableTest::cleanup()
{
    answerer.reset();
    window.reset();
    announcements.clear();
}

QWidget* AccessibleTableTest::Control(const QString& name) const
{
    // Looks only among the window's own children, not deeper, and gives null when no child has the
    // name.
    return window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Gives an empty string for any object outside this list, which is how onlyRealChangesAreAnnounced
// leaves out events of other controls.
QString AccessibleTableTest::ControlName(const QObject* object) const
{
    for (const char* name : {"imKuvio1", "imKuvio2", "imKuvio3", "imPlayer1", "imPlayer2", "imPlayer3",
                             "imMe", "imPikku1", "imPikku2", "imPikku3", "imPikku4", "lblVuoro"})
        if (Control(QLatin1String(name)) == object)
            return QLatin1String(name);
    return QString();
}

void AccessibleTableTest::namesOfATable_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // All rows describe the one table that namesOfATable lays. They cover the three forms of a
    // count: "tyhjä" for none, "1 kortti" for one and "korttia" for more.
    const struct {
        const char* control;
        const char* name;
    } rows[] = {
        {"imKuvio1", "Pino 1, päällä sitruuna, 5 korttia"},
        {"imKuvio2", "Pino 2, tyhjä"},
        {"imKuvio3", "Pino 3, päällä Bar, 1 kortti"},
        {"imPlayer1", "Tipsun pakka, 13 korttia"},
        {"imPlayer2", "Rontin pakka, tyhjä"},
        {"imPlayer3", "Gunhilden pakka, 1 kortti"},
        {"imMe", "Sinun pakkasi, 12 korttia"},
        {"imPikku1", "Tipsun kädessä kirsikka, toinen kortti"},
        {"imPikku2", "Rontin kädessä ei korttia"},
        {"imPikku3", "Gunhilden kädessä ei korttia"},
        {"imPikku4", "Kädessäsi appelsiini, kolmas kortti"},
        {"lblVuoro", "Rontin vuoro"},
        {"imAbout", "Tietoja pelistä"},
        {"lblNimi1", "Tipsu"},
        {"lblNimi2", "Rontti"},
        {"lblNimi3", "Gunhilde"},
    };
    // The control names are plain ASCII, but the expected names hold letters such as "ä" and must
    // be read as UTF-8.
    for (const auto& row : rows)
        QTest::newRow(row.control) << QString::fromLatin1(row.control) << QString::fromUtf8(row.name);
}

void AccessibleTableTest::namesOfATable()
{
    QFETCH(QString, control);
    QFETCH(QString, name);

    TableState& s = window->GameRules().State();
    // Pile 1 and the stock of seat 1 get no cards after this, which gives "Pino 2, tyhjä" and
    // "Rontin pakka, tyhjä".
    ClearTable(s);
    FillWith(s, 0, 5, Lemons);
    s.PutOnTop(2, Bar);
    FillWith(s, StockOf(0), 13, Cherries);
    s.PutOnTop(StockOf(2), Plums);
    FillWith(s, StockOf(HumanSeat), 12, Bells);
    // The names follow what was last shown, so the state must be complete before this call.
    window->ShowPiles();
    window->ShowHandCard(0, Cherries, 1);
    // The human's card from the deal is placed; Rontti's blank stays blank.
    window->ClearHandCard(HumanSeat);
    window->ClearHandCard(1);
    // The ordinal counts from 0, so 2 is read as "kolmas kortti", just as 1 above is "toinen
    // kortti".
    window->ShowHandCard(HumanSeat, Oranges, 2);
    window->MoveTurnMarker(1);

    QCOMPARE(NameOf(Control(control)), name);
}

void AccessibleTableTest::everyKindByName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("kindName");
    QTest::newRow("cherries") << int(Cherries) << QStringLiteral("kirsikka");
    QTest::newRow("lemons") << int(Lemons) << QStringLiteral("sitruuna");
    QTest::newRow("oranges") << int(Oranges) << QStringLiteral("appelsiini");
    QTest::newRow("plums") << int(Plums) << QStringLiteral("luumu");
    QTest::newRow("bells") << int(Bells) << QStringLiteral("kello");
    QTest::newRow("bar") << int(Bar) << QStringLiteral("Bar");
}

void AccessibleTableTest::everyKindByName()
{
    QFETCH(int, kind);
    QFETCH(QString, kindName);

    TableState& s = window->GameRules().State();
    // Adds to the pile instead of replacing it: the deal left one card there, so the name must say
    // "2 korttia".
    FillWith(s, 1, 1, kind);
    window->ShowPile(1, 1);
    window->ShowHandCard(2, kind, 0);

    // Names count from 1 and indexes from 0: pile 1 is "Pino 2" in imKuvio2, and seat 2 is
    // Gunhilde with imPikku3.
    QCOMPARE(NameOf(window->imKuvio2), QStringLiteral("Pino 2, päällä %1, 2 korttia").arg(kindName));
    QCOMPARE(NameOf(window->imPikku3), QStringLiteral("Gunhilden kädessä %1, ensimmäinen kortti").arg(kindName));
}

void AccessibleTableTest::rolesAndActions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("pressable");
    // A picture that takes a click must be a Button with a press action; one that only shows cards
    // is a Graphic without it.
    const struct {
        const char* control;
        QAccessible::Role role;
        bool pressable;
    } rows[] = {
        {"imKuvio1", QAccessible::Button, true},   {"imKuvio2", QAccessible::Button, true},
        {"imKuvio3", QAccessible::Button, true},   {"imAbout", QAccessible::Button, true},
        {"imPlayer1", QAccessible::Graphic, false}, {"imPlayer2", QAccessible::Graphic, false},
        {"imPlayer3", QAccessible::Graphic, false}, {"imMe", QAccessible::Graphic, false},
        {"imPikku1", QAccessible::Graphic, false},  {"imPikku4", QAccessible::Graphic, false},
        {"lblVuoro", QAccessible::StaticText, false}, {"lblNimi1", QAccessible::StaticText, false},
        {"btnUusi", QAccessible::Button, true},    {"btnQuit", QAccessible::Button, true},
    };
    for (const auto& row : rows)
        QTest::newRow(row.control) << QString::fromLatin1(row.control) << int(row.role) << row.pressable;
}

void AccessibleTableTest::rolesAndActions()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(bool, pressable);

    QAccessibleInterface* iface = Interface(Control(control));
    QCOMPARE(int(iface->role()), role);
    // A control may have no action interface at all, which counts as not pressable, so the null
    // check must come before the names are asked for.
    const QAccessibleActionInterface* actions = iface->actionInterface();
    const bool offersPress =
        actions != nullptr && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    QCOMPARE(offersPress, pressable);
}

void AccessibleTableTest::everyControlIsNamed()
{
    QAccessibleInterface* form = Interface(window.get());
    QCOMPARE(form->role(), QAccessible::Window);
    QCOMPARE(form->text(QAccessible::Name), QStringLiteral("Tipsun Tärpit"));

    // The bevel is a frame and nothing more, and the quiet focus is meant to
    // say nothing; everything else is something a player sees or uses, and a
    // reader must be able to say what. The last two are the quiet focus and
    // the status bar of the moves.
    QStringList unnamed;
    // An added or removed control fails here first, so that its name gets considered before the
    // number is changed.
    QCOMPARE(form->childCount(), 25);
    for (int i = 0; i < form->childCount(); ++i) {
        QAccessibleInterface* child = form->child(i);
        // A notification that has not yet been shown has nothing to say.
        const bool hidden = static_cast<QWidget*>(child->object())->isHidden();
        // The window is not shown in this test, so isVisible would be false for every child and
        // would excuse them all; isHidden is true only for a child that is itself hidden.
        if (child->text(QAccessible::Name).isEmpty() && !hidden)
            unnamed << QString::fromLatin1(child->object()->metaObject()->className());
    }
    // Compared in child order, so moving these two past each other also fails. A newly unnamed
    // control shows up by its class name.
    QCOMPARE(unnamed, (QStringList{QStringLiteral("tipsu::PlayStatus"), QStringLiteral("tipsu::Bevel")}));
}

void AccessibleTableTest::pressLaysTheCardAsAClickDoes()
{
    window->show();
    // A press on a window that is not shown is refused, so the test must wait until it is on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    HumanHoldsAPlum(*window);
    QSignalSpy clicks(window->imKuvio2, &ImageControl::clicked);

    Press(window->imKuvio2);
    // The reader's call returns before the move, as a click's would.
    QCOMPARE(clicks.count(), 0);
    // Runs the event loop until the delayed click arrives.
    QTRY_COMPARE(clicks.count(), 1);

    const TableState& s = window->State();
    // The pile held one card, the lemon, and the plum now lies on top of it.
    QCOMPARE(s.pileSize[1], 2);
    QCOMPARE(s.Top(1), int(Plums));
    QCOMPARE(NameOf(window->imKuvio2), QStringLiteral("Pino 2, päällä luumu, 2 korttia"));
    QCOMPARE(NameOf(window->imPikku4), QStringLiteral("Kädessäsi ei korttia"));
    QVERIFY(answerer->Boxes().empty());
}

// The rows differ in when the press is made: with no window on screen, while a box is open, or
// just before one opens.
void AccessibleTableTest::pressRefusedWhereAClickIs_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("window not shown") << QStringLiteral("hidden");
    QTest::newRow("a message is open") << QStringLiteral("under box");
    QTest::newRow("a message opens before the press arrives") << QStringLiteral("box first");
}

void AccessibleTableTest::pressRefusedWhereAClickIs()
{
    QFETCH(QString, when);

    HumanHoldsAPlum(*window);
    QSignalSpy clicks(window->imKuvio1, &ImageControl::clicked);
    if (when == QLatin1String("hidden")) {
        Press(window->imKuvio1);
    } else {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (when == QLatin1String("box first"))
            Press(window->imKuvio1);
        // Runs while the box is open. ShowMessage returns only after the box has closed, so the
        // locals captured by reference are still alive.
        answerer->SetInspector([&](QMessageBox&, const tipsu::test::ShownBox&) {
            if (when == QLatin1String("under box"))
                Press(window->imKuvio1);
            // Keeps the box open long enough for a delayed press to arrive under it; otherwise
            // "box first" would not test what its row says.
            QTest::qWait(50);
        });
        window->ShowMessage("Viesti", MessageKind::About, -1);
        // Proves that a box really opened; without one the checks below could pass for the wrong
        // reason.
        QCOMPARE(answerer->Boxes().size(), size_t(1));
    }
    // Gives a late click time to show itself, also after the box has closed, before the count is
    // checked.
    QTest::qWait(50);

    QCOMPARE(clicks.count(), 0);
    QCOMPARE(window->State().pileSize[0], 1);
    QCOMPARE(window->State().cardInHand, 1);
}

void AccessibleTableTest::onlyRealChangesAreAnnounced()
{
    HumanHoldsAPlum(*window);
    // Puts the marker on a known seat, so that the same call further down is certain to change
    // nothing.
    window->MoveTurnMarker(HumanSeat);
    // Returns the announcements since the last call and empties the list, so each check sees only
    // its own step.
    auto heard = [this] {
        QStringList lines;
        for (const Announcement& a : announcements)
            if (QString control = ControlName(a.object); !control.isEmpty())
                lines << control + QStringLiteral(": ") + a.name;
        announcements.clear();
        return lines;
    };
    // Throws away what the preparations announced.
    heard();

    // Lays the plum on the second pile. The order is checked too: the emptied hand is announced
    // before the pile.
    window->Kuva2();
    QCOMPARE(heard(), (QStringList{QStringLiteral("imPikku4: Kädessäsi ei korttia"),
                                   QStringLiteral("imKuvio2: Pino 2, päällä luumu, 2 korttia")}));

    // A payout redraws the whole table; a reader hears only what moved.
    window->ShowPiles();
    QCOMPARE(heard(), QStringList());
    // Changes the state alone, and nothing is announced until ShowPiles redraws. Of the seven
    // piles only this stock differs, so one line is expected.
    window->GameRules().State().TakeTop(StockOf(HumanSeat));
    window->ShowPiles();
    QCOMPARE(heard(), QStringList{QStringLiteral("imMe: Sinun pakkasi, 10 korttia")});

    window->MoveTurnMarker(HumanSeat);
    QCOMPARE(heard(), QStringList());
    // A real change of seat, which shows that the silence just before came from the unchanged
    // marker and not from a lost handler.
    window->MoveTurnMarker(0);
    QCOMPARE(heard(), QStringList{QStringLiteral("lblVuoro: Tipsun vuoro")});
}

// The class is declared in a .cpp file, so the .moc included after this line must supply its
// meta-object code; without it the program does not link.
TIPSU_QTEST_MAIN(AccessibleTableTest)
#include "AccessibleTableTest.moc"
