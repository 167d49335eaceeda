// The line between the game's own code and Qt's: memory that runs out at
// depth 0 is thrown to the game's handler, anywhere else it ends the
// program at once and cleanly.

#include "Failures.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstring>
#include <new>

namespace {

// The ways in: the depth each scope leaves, and whether it is the game's.
enum class Scope { None, Game, GameThenQt, GameInQtInGame, QtThenGameEnded };

bool InGameCodeWithin(Scope scope)
{
    switch (scope) {
    case Scope::None: return tipsu::InGameCode();
    case Scope::Game: {
        const tipsu::GameCode game;
        return tipsu::InGameCode();
    }
    case Scope::GameThenQt: {
        const tipsu::GameCode game;
        const tipsu::QtCalls qt;
        return tipsu::InGameCode();
    }
    case Scope::GameInQtInGame: {
        // A handler run from a box's own loop, inside a call into Qt.
        const tipsu::GameCode outer;
        const tipsu::QtCalls qt;
        const tipsu::GameCode inner;
        return tipsu::InGameCode();
    }
    case Scope::QtThenGameEnded: {
        const tipsu::GameCode outer;
        const tipsu::QtCalls qt;
        { const tipsu::GameCode inner; }
        return tipsu::InGameCode();
    }
    }
    return false;
}

// In a child process: memory runs out with Qt on the stack.
int RunOutOfMemoryInQt()
{
    tipsu::InstallFailureHandling();
    const tipsu::GameCode game;
    const tipsu::QtCalls qt;
    std::get_new_handler()();
    return 0;
}

}  // namespace

class FailuresTest : public QObject {
    Q_OBJECT
private slots:
    void depthOfEachScope_data();
    void depthOfEachScope();
    void outOfMemoryInTheGamesOwnCodeIsThrown();
    void outOfMemoryWithQtOnTheStackEndsCleanly();
};

void FailuresTest::depthOfEachScope_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("gameCode");
    QTest::newRow("outside every handler") << int(Scope::None) << false;
    QTest::newRow("in a handler") << int(Scope::Game) << true;
    QTest::newRow("a call into Qt from a handler") << int(Scope::GameThenQt) << false;
    QTest::newRow("a handler inside a box's loop") << int(Scope::GameInQtInGame) << true;
    QTest::newRow("back in Qt after that handler") << int(Scope::QtThenGameEnded) << false;
}

void FailuresTest::depthOfEachScope()
{
    QFETCH(int, scope);
    QFETCH(bool, gameCode);
    QCOMPARE(InGameCodeWithin(static_cast<Scope>(scope)), gameCode);
    // Every scope undoes its count on the way out.
    QVERIFY(!tipsu::InGameCode());
}

void FailuresTest::outOfMemoryInTheGamesOwnCodeIsThrown()
{
    tipsu::InstallFailureHandling();
    const tipsu::GameCode game;
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, std::get_new_handler()());
}

void FailuresTest::outOfMemoryWithQtOnTheStackEndsCleanly()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--out-of-memory-in-qt")});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), tipsu::FailureExitStatus);
    QCOMPARE(QString::fromUtf8(child.readAllStandardError()),
             QStringLiteral("tipsun-tarpit: Muisti loppui, peli suljetaan.\n"));
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--out-of-memory-in-qt") == 0)
        return RunOutOfMemoryInQt();
    QCoreApplication app(argc, argv);
    FailuresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FailuresTest.moc"
