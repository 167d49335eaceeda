// The running game names the desktop entry it was started from, so that a
// desktop (Wayland's app id, the portals) ties its window to the entry and
// its icon. The id is the one the install rules give the entry's file.

#include "ToolkitTestMain.h"

#include <QGuiApplication>
#include <QtTest>

class DesktopIdTest : public QObject {
    Q_OBJECT

private slots:
    void desktopFileNameIsTheEntrysId()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TIPSU_APP_ID));
    }
};

TIPSU_QTEST_MAIN(DesktopIdTest)
#include "DesktopIdTest.moc"
