/*
 * Drives a garage door control with statuses, taps and a clock moved by hand, and compares its
 * label, the message it sends and the seconds at which it asks for a refresh with tables of
 * expected values. In both tests Init comes first and binds the control to a device. The control
 * stays disabled until UpdateNow brings that device's first status, so the tap test sends a status
 * before it toggles.
 */
#include "controls/GarageDoorSwitch.h"

#include "ControlRig.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

const QString DoorId = QStringLiteral("5");
// How often the location view asks its controls.
constexpr int CheckEverySeconds = 5;

} // namespace

class GarageDoorSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points the writable standard paths at a test directory, so a run leaves the user's
    // own settings and files alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void statusAndTap_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("1 is yes, a tap sends 0") << 1 << "Yes"
                                                 << "1=500,200000=5,10000=0";
        QTest::newRow("0 is no, a tap sends 1") << 0 << "No"
                                                << "1=500,200000=5,10000=1";
        QTest::newRow("any other value is yes") << 255 << "Yes"
                                                << "1=500,200000=5,10000=0";
    }

    void statusAndTap()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        LoopbackServer server;
        ControlRig rig;
        QVERIFY(rig.connectTo(server));
        GarageDoorSwitch control(rig.hub, rig.clock);
        control.Init(DoorId);
        QCOMPARE(control.header(), QStringLiteral("Garage Door"));
        QVERIFY(!control.enabled());

        control.UpdateNow(DoorId, statusRecord(status));
        QVERIFY(control.enabled());
        QCOMPARE(control.checked() ? control.onLabel() : control.offLabel(), shown);
        // Read before the toggle, because the next check is that the tap flips the control at
        // once, with no new status from the hub.
        const bool wasChecked = control.checked();
        control.toggle();
        QCOMPARE(control.checked(), !wasChecked);
        QCOMPARE(rig.sentSince(server), QStringList {sent});
    }

    // Asked every 5 s for two minutes, as the location view does.
    void refreshes_data()
    {
        QTest::addColumn<QString>("reportingId");
        QTest::addColumn<QList<int>>("refreshedAt"); // seconds from creation
        // The answer is still no at 30 s and yes at 35 s. That yes restarts the wait, which gives
        // 70 and 105; the next would be 140, past the end.
        QTest::newRow("silent door") << "" << QList<int> {35, 70, 105};
        // Statuses at 20, 40, 60 s and so on restart the wait, so it never gets past 20 s.
        QTest::newRow("door reporting every 20 s") << DoorId << QList<int> {};
        QTest::newRow("only another device reports") << "1" << QList<int> {35, 70, 105};
    }

    void refreshes()
    {
        QFETCH(QString, reportingId);
        QFETCH(QList<int>, refreshedAt);
        ControlRig rig;
        rig.loadHouse();
        GarageDoorSwitch control(rig.hub, rig.clock);
        control.Init(DoorId);
        QList<int> refreshed;
        for (int second = CheckEverySeconds; second <= 120; second += CheckEverySeconds) {
            rig.clock.advance(CheckEverySeconds * 1000);
            if (!reportingId.isEmpty() && second % 20 == 0)
                control.UpdateNow(reportingId, statusRecord(1));
            if (control.RefreshNeeded())
                refreshed << second;
        }
        QCOMPARE(refreshed, refreshedAt);
    }
};

QTEST_GUILESS_MAIN(GarageDoorSwitchTest)
#include "GarageDoorSwitchTest.moc"
