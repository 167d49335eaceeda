// The line between the game's own code and Qt's: memory that runs out at
// depth 0 is thrown to the game's handler; anywhere else, and whatever Qt
// throws, it ends the program at once and cleanly, with one Finnish line.

#include "Failures.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

[[noreturn]] void Throws()
{
    throw std::bad_alloc();
}

// As a noexcept function of Qt's does when something under it throws.
void ThrowsThroughNoexcept() noexcept
{
    Throws();
}

// The ways a child process fails. Each returns 0 only where a game handler
// caught what it must never see, or the process went on.
int RunChild(const std::string& mode)
{
    tipsu::InstallFailureHandling();
    const tipsu::GameCode game;
    try {
        if (mode == "out-of-memory-in-qt") {
            // The new-handler, with Qt on the stack.
            const tipsu::QtCalls qt;
            std::get_new_handler()();
        } else if (mode == "qt-throws-bad-alloc") {
            // What QtCore's qBadAlloc does when malloc has nothing.
            tipsu::CallIntoQt([] { throw std::bad_alloc(); });
        } else if (mode == "qt-throws-other") {
            tipsu::CallIntoQt([] { throw std::runtime_error("thrown in Qt"); });
        } else if (mode == "unwinds-a-qt-scope") {
            const tipsu::QtCalls qt;
            throw std::bad_alloc();
        } else if (mode == "through-noexcept") {
            ThrowsThroughNoexcept();
        } else if (mode == "display-lost") {
            // Qt's xcb plugin when the X server goes away.
            tipsu::WatchForForeignExit();
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
            std::exit(1);
        } else if (mode == "foreign-exit") {
            tipsu::WatchForForeignExit();
            std::exit(3);
        } else if (mode == "normal-end") {
            tipsu::WatchForForeignExit();
            tipsu::EndingNormally();
        }
    } catch (...) {
        std::fputs("a game handler caught it\n", stderr);
    }
    return 0;
}

}  // namespace

class FailuresTest : public QObject {
    Q_OBJECT
private slots:
    void depthOfEachScope_data();
    void depthOfEachScope();
    void outOfMemoryInTheGamesOwnCodeIsThrown();
    void failureWithQtOnTheStackEndsCleanly_data();
    void failureWithQtOnTheStackEndsCleanly();
    void closedStandardStreamsAreOpenedOnDevNull();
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

void FailuresTest::failureWithQtOnTheStackEndsCleanly_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("lastLine");
    const QString memory = QStringLiteral("tipsun-tarpit: Muisti loppui, peli suljetaan.");
    const QString unexpected = QStringLiteral("tipsun-tarpit: Odottamaton virhe, peli suljetaan.");
    const int failed = tipsu::FailureExitStatus;
    QTest::newRow("new-handler in Qt") << "out-of-memory-in-qt" << failed << memory;
    QTest::newRow("Qt throws bad_alloc") << "qt-throws-bad-alloc" << failed << memory;
    QTest::newRow("Qt throws another") << "qt-throws-other" << failed << unexpected;
    QTest::newRow("unwinding a Qt scope") << "unwinds-a-qt-scope" << failed << unexpected;
    QTest::newRow("through a noexcept frame") << "through-noexcept" << failed << memory;
    QTest::newRow("X connection broken")
        << "display-lost" << failed << QStringLiteral("tipsun-tarpit: Yhteys näyttöön katkesi, peli suljetaan.");
    QTest::newRow("exit by a library") << "foreign-exit" << failed << unexpected;
    QTest::newRow("main's normal end") << "normal-end" << 0 << QString();
}

void FailuresTest::failureWithQtOnTheStackEndsCleanly()
{
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QString, lastLine);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    QVERIFY2(child.exitCode() == status, qPrintable(errors));
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.isEmpty() ? QString() : lines.last(), lastLine);
    // One Finnish line, whatever else Qt wrote before it.
    QCOMPARE(errors.count(QStringLiteral("peli suljetaan.")), lastLine.isEmpty() ? 0 : 1);
}

void FailuresTest::closedStandardStreamsAreOpenedOnDevNull()
{
    struct stat null {};
    QCOMPARE(stat("/dev/null", &null), 0);
    const int saved = dup(STDERR_FILENO);
    QVERIFY(saved > STDERR_FILENO);
    close(STDERR_FILENO);
    tipsu::OpenClosedStandardStreams();
    struct stat now {};
    const bool open = fstat(STDERR_FILENO, &now) == 0;
    // Nothing opened later can take the number.
    const int next = ::open("/dev/null", O_RDONLY);
    dup2(saved, STDERR_FILENO);
    close(saved);
    if (next >= 0)
        close(next);
    QVERIFY(open);
    QCOMPARE(now.st_rdev, null.st_rdev);
    QVERIFY(next != STDERR_FILENO);
    // Open streams are left alone.
    struct stat before {};
    QCOMPARE(fstat(STDOUT_FILENO, &before), 0);
    tipsu::OpenClosedStandardStreams();
    QCOMPARE(fstat(STDOUT_FILENO, &now), 0);
    QCOMPARE(now.st_ino, before.st_ino);
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2]);
    QCoreApplication app(argc, argv);
    FailuresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FailuresTest.moc"
