// In the game's process a throw with Qt on the stack ends the program where
// it is thrown: nothing on the stack is destroyed first (a half-built box
// would crash in its destructor) and no handler of the game's sees it. In
// the game's own code a throw reaches its handler as ever.

#include "Failures.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace {

struct SaysWhenDestroyed {
    ~SaysWhenDestroyed() { std::fputs("unwound\n", stderr); }
};

int RunChild(const std::string& mode)
{
    tipsu::InstallFailureHandling();
    const tipsu::GameCode game;
    try {
        if (mode == "in-qt") {
            const tipsu::QtCalls qt;
            const SaysWhenDestroyed box;
            throw std::bad_alloc();
        }
        if (mode == "other-in-qt") {
            const tipsu::QtCalls qt;
            const SaysWhenDestroyed box;
            throw std::logic_error("in Qt");
        }
        const SaysWhenDestroyed own;
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        std::fputs("caught\n", stderr);
    } catch (...) {
        std::fputs("caught another\n", stderr);
    }
    return 0;
}

}  // namespace

class ThrowGuardTest : public QObject {
    Q_OBJECT
private slots:
    void throwEndsBeforeAnythingUnwinds_data();
    void throwEndsBeforeAnythingUnwinds();
};

void ThrowGuardTest::throwEndsBeforeAnythingUnwinds_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errors");
    QTest::newRow("bad_alloc in Qt") << "in-qt" << tipsu::FailureExitStatus
                                     << "tipsun-tarpit: Muisti loppui, peli suljetaan.\n";
    QTest::newRow("another in Qt") << "other-in-qt" << tipsu::FailureExitStatus
                                   << "tipsun-tarpit: Odottamaton virhe, peli suljetaan.\n";
    QTest::newRow("in the game's code") << "game" << 0 << "unwound\ncaught\n";
}

void ThrowGuardTest::throwEndsBeforeAnythingUnwinds()
{
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QString, errors);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), status);
    QCOMPARE(QString::fromUtf8(child.readAllStandardError()), errors);
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2]);
    // The parent throws nothing, but is inside Qt as far as the guard knows.
    QCoreApplication app(argc, argv);
    ThrowGuardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ThrowGuardTest.moc"
