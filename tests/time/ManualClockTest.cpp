/*
 * Checks the virtual clock that replaces real time in timer tests. Timers and deferred calls hang
 * on one ManualClock, and time moves when advance is called. Advance runs what falls due in order
 * of time, and during a callback the clock reads that callback's own due moment. Each test starts
 * its clock at 0, so the recorded times are plain sums of intervals.
 */
#include "ManualClock.h"

#include <QTest>

using dalvo::test::ManualClock;

// The virtual clock must behave like QTimer, or every timer test built on it lies.
class ManualClockTest : public QObject
{
    Q_OBJECT

private slots:
    // slow is created and started first yet fires after fast at 100, so creation order does not
    // decide. fast repeats at 200 and 300, the call runs at 150 and slow at 250. A timer due
    // exactly at the end of the advance still fires.
    void firesInOrderOfDueTime()
    {
        ManualClock clock(0);
        QStringList fired;
        auto slow = clock.createTimer();
        auto fast = clock.createTimer();
        QObject::connect(slow.get(), &dalvo::Timer::timeout,
                         [&] { fired << QStringLiteral("slow@%1").arg(clock.currentMSecsSinceEpoch()); });
        QObject::connect(fast.get(), &dalvo::Timer::timeout,
                         [&] { fired << QStringLiteral("fast@%1").arg(clock.currentMSecsSinceEpoch()); });
        slow->start(250);
        fast->start(100);
        clock.callLater(150, nullptr, [&] { fired << QStringLiteral("call@%1").arg(clock.currentMSecsSinceEpoch()); });

        clock.advance(300);

        QCOMPARE(fired, (QStringList {"fast@100", "call@150", "fast@200", "slow@250", "fast@300"}));
        QCOMPARE(clock.currentMSecsSinceEpoch(), 300);
    }

    void changingTheIntervalRestartsARunningTimer()
    {
        ManualClock clock(0);
        QList<qint64> ticks;
        auto timer = clock.createTimer();
        QObject::connect(timer.get(), &dalvo::Timer::timeout, [&] { ticks << clock.currentMSecsSinceEpoch(); });
        timer->start(60000);
        clock.advance(1000);
        // The new interval counts from the change: 1000 + 3000 gives 4000, then 7000. Counting
        // from the start would give 3000 and 6000, and the old wait would give no tick at all.
        timer->setInterval(3000);
        clock.advance(6000);
        QCOMPARE(ticks, (QList<qint64> {4000, 7000}));
        QCOMPARE(timer->interval(), 3000);
    }

    void setIntervalOfAStoppedTimerDoesNotStartIt()
    {
        ManualClock clock(0);
        auto timer = clock.createTimer();
        timer->setInterval(10);
        clock.advance(100);
        QVERIFY(!timer->isActive());
        QCOMPARE(clock.pendingCount(), 0);
    }

    void singleShotAndStop()
    {
        ManualClock clock(0);
        int fired = 0;
        auto timer = clock.createTimer();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &dalvo::Timer::timeout, [&] { ++fired; });
        timer->start(10);
        clock.advance(100);
        QCOMPARE(fired, 1);
        QVERIFY(!timer->isActive());

        // Now repeating and started at 100, it fires at 110 and 120; stopping at 125 cancels the
        // tick due at 130. With the single shot that makes 3.
        timer->setSingleShot(false);
        timer->start(10);
        clock.advance(25);
        timer->stop();
        clock.advance(100);
        QCOMPARE(fired, 3);
    }

    void deferredCallsSkipADeadContextAndMayScheduleMore()
    {
        ManualClock clock(0);
        QList<qint64> calls;
        auto context = std::make_unique<QObject>();
        // -1 marks a call that must not run, as its context is destroyed before time moves.
        clock.callLater(10, context.get(), [&] { calls << -1; });
        clock.callLater(600, nullptr, [&] {
            calls << clock.currentMSecsSinceEpoch();
            // Scheduled at 600 from inside a running call, so it is due at 1200 and must still run
            // within the same advance.
            clock.callLater(600, nullptr, [&] { calls << clock.currentMSecsSinceEpoch(); });
        });
        context.reset();
        clock.advance(1200);
        QCOMPARE(calls, (QList<qint64> {600, 1200}));
        QCOMPARE(clock.pendingCount(), 0);
    }

    void destroyedTimersAreForgotten()
    {
        ManualClock clock(0);
        auto timer = clock.createTimer();
        timer->start(5);
        QCOMPARE(clock.pendingCount(), 1);
        timer.reset();
        QCOMPARE(clock.pendingCount(), 0);
        // Moves past the due time of 5, where a timer still on the clock's list would be used
        // after its destruction.
        clock.advance(20);
    }
};

QTEST_GUILESS_MAIN(ManualClockTest)
#include "ManualClockTest.moc"
