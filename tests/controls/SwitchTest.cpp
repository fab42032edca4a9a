/*
 * Checks a plain on/off control: how it shows a status, what a tap logs and sends, and how long it
 * counts as waiting for its first status. Init binds it to device 1 of the loaded house and starts
 * the wait. The first status or a time limit ends the wait, but only a status enables the control.
 * The clock is moved by hand, so the instants in the tables are exact.
 */
#include "controls/Switch.h"

#include "ControlRig.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

class SwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void statusAndTap_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shownOn");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("sent");
        // The logged word names the state the tap asks for, not the one shown: a switch that is on
        // logs "off" and sends 0.
        QTest::newRow("255 is on, a tap switches off") << 255 << true << "off"
                                                       << "1=1,200000=1,10000=0";
        QTest::newRow("0 is off, a tap switches on") << 0 << false << "on"
                                                     << "1=1,200000=1,10000=255";
        QTest::newRow("any other value is on") << 1 << true << "off"
                                               << "1=1,200000=1,10000=0";
    }

    void statusAndTap()
    {
        QFETCH(int, status);
        QFETCH(bool, shownOn);
        QFETCH(QString, logged);
        QFETCH(QString, sent);
        ControlRig rig;
        rig.loadHouse();
        Switch control(rig.hub, rig.clock);
        control.Init(QStringLiteral("1"));
        QCOMPARE(control.header(), QStringLiteral("Porch Light"));
        QCOMPARE(control.deviceType(), QStringLiteral("1"));
        QVERIFY(!control.enabled());

        control.UpdateNow(QStringLiteral("1"), statusRecord(status));
        QVERIFY(control.enabled());
        QCOMPARE(control.checked(), shownOn);

        control.toggle();
        QCOMPARE(control.checked(), !shownOn);
        QVERIFY(logHasLine(logged));
        QCOMPARE(rig.hub.sentSince(), QStringList {sent});
    }

    void tapsBeforeTheFirstStatusAreIgnored()
    {
        ControlRig rig;
        rig.loadHouse();
        Switch control(rig.hub, rig.clock);
        control.Init(QStringLiteral("1"));
        // With no status yet the control has no state to reverse, so a tap must neither change it
        // nor send anything.
        control.toggle();
        QVERIFY(!control.checked());
        QCOMPARE(rig.hub.sentSince(), QStringList {});
    }

    // The face animates while `waiting` holds: never longer than a few seconds.
    void waitingEndsWithTheFirstStatusOrAfterAWhile_data()
    {
        QTest::addColumn<qint64>("statusAtMs");
        QTest::addColumn<QList<qint64>>("changesAtMs");
        const qint64 limit = ToggleControl::WaitingShownMs;
        // -1 matches no instant of the loop, so no status is ever sent.
        QTest::newRow("a device that never answers") << qint64(-1) << QList<qint64> {limit};
        QTest::newRow("a device that answers soon") << qint64(900) << QList<qint64> {900};
        // The wait has already ended at the limit, so the later status must not signal a second
        // change. The loop steps by 100 ms, so this instant is reached only if the limit is a
        // multiple of 100.
        QTest::newRow("a device that answers late") << limit + 900 << QList<qint64> {limit};
    }

    void waitingEndsWithTheFirstStatusOrAfterAWhile()
    {
        QFETCH(qint64, statusAtMs);
        QFETCH(QList<qint64>, changesAtMs);
        ControlRig rig;
        rig.loadHouse();
        Switch control(rig.hub, rig.clock);
        control.Init(QStringLiteral("1"));
        QVERIFY(control.waiting());
        QList<qint64> changes;
        QObject::connect(&control, &ToggleControl::waitingChanged, &control, [&] {
            QVERIFY(!control.waiting());
            // Records the clock at the moment of the signal, which dates each change even when it
            // fires inside an advance.
            changes << rig.clock.currentMSecsSinceEpoch();
        });
        const qint64 start = rig.clock.currentMSecsSinceEpoch();
        for (qint64 at = 100; at <= 3 * ToggleControl::WaitingShownMs; at += 100) {
            // Measured from the start, so the clock stands at exactly start + at after each step.
            rig.clock.advance(start + at - rig.clock.currentMSecsSinceEpoch());
            if (at == statusAtMs)
                control.UpdateNow(QStringLiteral("1"), statusRecord(255));
        }
        for (qint64 &at : changes)
            at -= start;
        QCOMPARE(changes, changesAtMs);
        QVERIFY(!control.waiting());
        // Running out of time ends the waiting but leaves the control disabled; a status, even a
        // late one, enables it.
        QCOMPARE(control.enabled(), statusAtMs >= 0);
    }
};

QTEST_GUILESS_MAIN(SwitchTest)
#include "SwitchTest.moc"
