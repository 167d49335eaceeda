#include "Application.h"
#include "Failures.h"
#include "Timer.h"
#include "ToolkitTestMain.h"

#include <QFile>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <stdexcept>

namespace {

class ThrowingObject : public QObject {
protected:
    void customEvent(QEvent* /*event*/) override { throw std::runtime_error("Tapahtuma kaatui"); }
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void designFontsMapToInstalledOnes_data();
    void designFontsMapToInstalledOnes();
    void finnishQtTextsWherePresent();
    void exceptionThroughQtEndsTheProgramCleanly_data();
    void exceptionThroughQtEndsTheProgramCleanly();
};

void ApplicationTest::designFontsMapToInstalledOnes_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("installed");
    QTest::newRow("buttons") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
    QTest::newRow("turn marker") << QStringLiteral("Times New Roman") << QStringLiteral("Liberation Serif");
    QTest::newRow("names") << QStringLiteral("Bookman Old Style") << QStringLiteral("URW Bookman");
}

void ApplicationTest::designFontsMapToInstalledOnes()
{
    QFETCH(QString, design);
    QFETCH(QString, installed);
    QCOMPARE(QFont::substitute(design).toLower(), installed.toLower());
    QFont font(design);
    font.setPixelSize(32);
    // The family that is really drawn with: a misspelt substitute would fall
    // back to some other font here. Where two foundries ship the family, Qt
    // names the one it took in brackets.
    QCOMPARE(QFontInfo(font).family().section(QStringLiteral(" ["), 0, 0), installed);
}

void ApplicationTest::finnishQtTextsWherePresent()
{
    const QString path = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(path + QStringLiteral("/qtbase_fi.qm")))
        QSKIP("Qt's Finnish translation is not installed");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Peru"));
}

// Runs in a child process of this test: the failure it is asked for, then
// the event loop, which must not survive it.
static int RunFailingLoop(const char* source)
{
    ThrowingObject thrower;
    tipsu::Timer timer;
    timer.SetInterval(10);
    QObject::connect(&timer, &tipsu::Timer::tick, [&] {
        timer.SetEnabled(false);
        throw std::runtime_error("Ajastin kaatui");
    });
    if (std::strcmp(source, "event") == 0)
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    else
        timer.SetEnabled(true);
    QTimer::singleShot(2000, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return 0;
}

void ApplicationTest::exceptionThroughQtEndsTheProgramCleanly_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("technical");
    QTest::newRow("posted event") << QStringLiteral("event") << QStringLiteral("Tapahtuma kaatui");
    QTest::newRow("timer tick") << QStringLiteral("tick") << QStringLiteral("Ajastin kaatui");
}

// An exception that has unwound through Qt's delivery of an event leaves Qt
// in a state nothing can be trusted in: the program ends at once, with the
// Finnish line and the technical text on standard error and a failure
// status, and no box, crash or core.
void ApplicationTest::exceptionThroughQtEndsTheProgramCleanly()
{
    QFETCH(QString, source);
    QFETCH(QString, technical);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fail-by"), source});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), tipsu::FailureExitStatus);
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("tipsun-tarpit: ") + technical), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("tipsun-tarpit: Odottamaton virhe, peli suljetaan.")), qPrintable(err));
}

int main(int argc, char** argv)
{
    tipsu::Application app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--fail-by") == 0)
        return RunFailingLoop(argv[2]);
    ApplicationTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
