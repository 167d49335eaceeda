/*
 * Checks the toolkit's timer against the real clock: its starting state, what switching it on and
 * off does to the current period, and when it ticks. The waits run the event loop, without which
 * no tick would arrive.
 */
#include "Timer.h"
#include "ToolkitTestMain.h"

#include <QSignalSpy>
#include <QTest>

using tipsu::Timer;

class TimerTest : public QObject {
    Q_OBJECT
private slots:
    void startsStoppedAtHalfASecond();
    void enablingARunningTimerKeepsItsPeriod();
    void enablingAStoppedTimerStartsAFreshPeriod();
    void ticksOnlyWhileEnabled();
};

void TimerTest::startsStoppedAtHalfASecond()
{
    Timer timer;
    QCOMPARE(timer.Interval(), 500);
    QVERIFY(!timer.Enabled());
    // Switching off a stopped timer must change nothing.
    timer.SetEnabled(false);
    QVERIFY(!timer.Enabled());
    timer.SetEnabled(true);
    QVERIFY(timer.Enabled());
    timer.SetEnabled(false);
    QVERIFY(!timer.Enabled());
}

void TimerTest::enablingARunningTimerKeepsItsPeriod()
{
    Timer timer;
    timer.SetInterval(2000);
    timer.SetEnabled(true);
    QTest::qWait(100);
    const int before = timer.RemainingTime();
    QVERIFY(before < 2000);
    timer.SetEnabled(true);
    QVERIFY(timer.Enabled());
    // About 1900 ms are left after the wait. Had enabling again restarted the period, the value
    // would be back near 2000 and above the earlier one.
    QVERIFY2(timer.RemainingTime() <= before,
             qPrintable(QStringLiteral("%1 ms left after enabling again, %2 before")
                            .arg(timer.RemainingTime()).arg(before)));
}

void TimerTest::enablingAStoppedTimerStartsAFreshPeriod()
{
    Timer timer;
    timer.SetInterval(2000);
    timer.SetEnabled(true);
    QTest::qWait(100);
    const int before = timer.RemainingTime();
    timer.SetEnabled(false);
    // A stopped timer has no time left to report and gives -1, as QTimer does.
    QCOMPARE(timer.RemainingTime(), -1);
    timer.SetEnabled(true);
    QVERIFY(timer.RemainingTime() > before);
}

void TimerTest::ticksOnlyWhileEnabled()
{
    Timer timer;
    timer.SetInterval(20);
    QSignalSpy ticks(&timer, &Timer::tick);
    // Five periods' worth of time, in which a timer that started itself would have ticked.
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);

    timer.SetEnabled(true);
    QTRY_VERIFY(ticks.count() >= 2);

    timer.SetEnabled(false);
    // Read right after the stop, before events run again, so a tick delivered late would show as a
    // difference.
    const qsizetype stopped = ticks.count();
    QTest::qWait(100);
    QCOMPARE(ticks.count(), stopped);
}

TIPSU_QTEST_MAIN(TimerTest)
#include "TimerTest.moc"
