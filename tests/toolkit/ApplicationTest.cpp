#include "Application.h"
#include "ModalAnswerer.h"
#include "Timer.h"
#include "ToolkitTestMain.h"

#include <QEventLoop>
#include <QFile>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using tipsu::test::ModalAnswerer;
using tipsu::test::ShownBox;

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
    void exceptionFromAHandlerIsShownAndTheLoopGoesOn_data();
    void exceptionFromAHandlerIsShownAndTheLoopGoesOn();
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

void ApplicationTest::exceptionFromAHandlerIsShownAndTheLoopGoesOn_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("posted event") << 0;
    QTest::newRow("timer tick") << 1;
    // Not a mouse event: Qt's input handling is not exception safe and leaks
    // the event's point data when an exception unwinds through it.
}

void ApplicationTest::exceptionFromAHandlerIsShownAndTheLoopGoesOn()
{
    QFETCH(int, source);
    ModalAnswerer answerer;
    ThrowingObject thrower;
    tipsu::Timer timer;
    timer.SetInterval(10);
    connect(&timer, &tipsu::Timer::tick, this, [&] {
        timer.SetEnabled(false);
        throw std::runtime_error("Ajastin kaatui");
    });

    const QString expected[] = {QStringLiteral("Tapahtuma kaatui."), QStringLiteral("Ajastin kaatui.")};
    QEventLoop loop;
    bool after = false;
    QTimer::singleShot(0, [&] {
        if (source == 0)
            QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        else
            timer.SetEnabled(true);
    });
    // Queued behind the failure: it runs only if the loop survived it.
    QTimer::singleShot(300, &loop, [&] {
        after = true;
        loop.quit();
    });
    loop.exec();

    QVERIFY(after);
    QCOMPARE(answerer.Boxes().size(), size_t{1});
    const ShownBox& shown = answerer.Boxes().front();
    QCOMPARE(shown.caption, QStringLiteral("Tipsun Tärpit"));
    QCOMPARE(shown.text, expected[source]);
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
}

TIPSU_QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
