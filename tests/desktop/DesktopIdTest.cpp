// The running game names the desktop entry it was started from, so that a
// desktop (Wayland's app id, the portals) ties its window to the entry and
// its icon. The id is the one the install rules give the entry's file. On
// X11 the window class is the application's name, which must be the ASCII
// name the entry's StartupWMClass gives, while a screen reader still hears
// the game's title as the application's name.

#include "ToolkitTestMain.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QtTest>

class DesktopIdTest : public QObject {
    Q_OBJECT

private slots:
    void desktopFileNameIsTheEntrysId()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TIPSU_APP_ID));
    }

    void classIsTheProgramsNameAndTheScreenReaderHearsTheTitle()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tipsun-tarpit"));
        // No display name: Qt would append it to every box's title on X11.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("tipsun-tarpit"));
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
        QVERIFY(application != nullptr);
        QCOMPARE(application->role(), QAccessible::Application);
        QCOMPARE(application->text(QAccessible::Name), QStringLiteral("Tipsun Tärpit"));
    }
};

TIPSU_QTEST_MAIN(DesktopIdTest)
#include "DesktopIdTest.moc"
