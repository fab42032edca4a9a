/*
 * Runs the valve control and the garage door control through the same tests, held as a
 * ToggleControl, so that what they share and where they differ stand side by side in the tables.
 * Each row names a kind, from which a helper builds the control on the hub and clock of a fresh
 * rig. The house is loaded before Init, which looks up the header there, and a status must arrive
 * before a tap. The two kinds differ in their labels, in the values they send, and in whether a
 * status restarts the wait for a refresh.
 */
#include "ControlRig.h"
#include "controls/GarageDoorSwitch.h"
#include "controls/GenericOpenCloseSwitch.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

// How often the location view asks its controls.
constexpr int CheckEverySeconds = 5;

// Builds the control named by a row. Any text other than "GarageDoor" gives the open/close
// control, so a mistyped kind is not reported here; the kind check in the tap test catches it. The
// control works on the rig's hub and clock, so the rig has to outlive it, which the tests ensure
// by declaring the rig first.
std::unique_ptr<ToggleControl> make(const QString &kind, ControlRig &rig)
{
    if (kind == QLatin1String("GarageDoor"))
        return std::make_unique<GarageDoorSwitch>(rig.hub, rig.clock);
    return std::make_unique<GenericOpenCloseSwitch>(rig.hub, rig.clock);
}

} // namespace

// The open/close control of a valve and that of a garage door.
class OpenCloseSwitchesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The log is shared by the whole process, so it is emptied before each test row.
    void init() { Logger::clear(); }

    void statusAndTap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        // In the sent text, 1 carries the device's type, 200000 its id and 10000 the new value.
        // Here the valve of type 400 with id 3 is told 255, which closes it.
        QTest::newRow("valve: 0 is open, a tap closes") << "OpenClose"
                                                        << "3"
                                                        << "Lawn Valve" << 0 << "Open"
                                                        << "1=400,200000=3,10000=255";
        QTest::newRow("valve: 255 is closed, a tap opens") << "OpenClose"
                                                           << "3"
                                                           << "Lawn Valve" << 255 << "Closed"
                                                           << "1=400,200000=3,10000=0";
        QTest::newRow("valve: any other value is closed") << "OpenClose"
                                                          << "3"
                                                          << "Lawn Valve" << 1 << "Closed"
                                                          << "1=400,200000=3,10000=0";
        // Same status and same value sent as for the first valve, but type 401 goes out with the
        // command, so the type is taken from the device and not fixed in the control.
        QTest::newRow("valve: the command carries the device's type") << "OpenClose"
                                                                      << "4"
                                                                      << "Pool Valve" << 0 << "Open"
                                                                      << "1=401,200000=4,10000=255";
        QTest::newRow("door: 1 is yes, a tap sends 0") << "GarageDoor"
                                                       << "5"
                                                       << "Garage Door" << 1 << "Yes"
                                                       << "1=500,200000=5,10000=0";
        QTest::newRow("door: 0 is no, a tap sends 1") << "GarageDoor"
                                                      << "5"
                                                      << "Garage Door" << 0 << "No"
                                                      << "1=500,200000=5,10000=1";
        // The door and the valve treat odd values alike: whatever is not 0 counts as checked. So
        // 255 shows "Yes" here, and the tap sends 0.
        QTest::newRow("door: any other value is yes") << "GarageDoor"
                                                      << "5"
                                                      << "Garage Door" << 255 << "Yes"
                                                      << "1=500,200000=5,10000=0";
    }

    void statusAndTap()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, header);
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        ControlRig rig;
        rig.loadHouse();
        const std::unique_ptr<ToggleControl> control = make(kind, rig);
        // The enum value is turned into its name through QVariant, which lets it be compared with
        // the text in the row.
        QCOMPARE(QVariant::fromValue(control->controlKind()).toString(), kind);
        control->Init(id);
        QCOMPARE(control->header(), header);
        // Init gives the header but no state. Until a status arrives the control is disabled,
        // because it can't yet tell which value a tap should send.
        QVERIFY(!control->enabled());

        control->UpdateNow(id, statusRecord(status));
        QVERIFY(control->enabled());
        QCOMPARE(control->checked() ? control->onLabel() : control->offLabel(), shown);
        const bool wasChecked = control->checked();
        control->toggle();
        QCOMPARE(control->checked(), !wasChecked);
        // The messages come from the rig's own hub, since this test connects to no server.
        // Comparing the whole list also shows that neither Init nor the status sent one.
        QCOMPARE(rig.hub.sentSince(), QStringList {sent});
    }

    // Asked every 5 s, as the location view does.
    void refreshes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("reportingId"); // reports every 20 s
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QList<int>>("refreshedAt"); // seconds from creation
        QTest::newRow("silent door") << "GarageDoor"
                                     << "5"
                                     << "" << 120 << QList<int> {35, 70, 105};
        QTest::newRow("door reporting every 20 s") << "GarageDoor"
                                                   << "5"
                                                   << "5" << 120 << QList<int> {};
        // A status under another id must be ignored. If it counted, the reports every 20 s would
        // hold the refresh back as they do in the row above.
        QTest::newRow("only another device reports") << "GarageDoor"
                                                     << "5"
                                                     << "1" << 120 << QList<int> {35, 70, 105};
        // The waits are 30, 35 and 40 s and must be exceeded, with a question every 5 s. The first
        // is passed at 35. From there 35 s end at 70, so the yes comes at 75; 40 s more end at
        // 115, so the next comes at 120.
        QTest::newRow("a valve's statuses do not restart its wait") << "OpenClose"
                                                                    << "3"
                                                                    << "3" << 120 << QList<int> {35, 75, 120};
        // Ten minutes, long enough for many refreshes if this type had any.
        QTest::newRow("type 401 is never refreshed") << "OpenClose"
                                                     << "4"
                                                     << "" << 600 << QList<int> {};
    }

    void refreshes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, reportingId);
        QFETCH(int, seconds);
        QFETCH(QList<int>, refreshedAt);
        ControlRig rig;
        rig.loadHouse();
        const std::unique_ptr<ToggleControl> control = make(kind, rig);
        control->Init(id);
        QList<int> refreshed;
        for (int second = CheckEverySeconds; second <= seconds; second += CheckEverySeconds) {
            rig.clock.advance(CheckEverySeconds * 1000);
            // The status goes in before the question of the same second, so a report that restarts
            // the wait already counts when the control answers. An empty reportingId stands for a
            // device that stays silent.
            if (!reportingId.isEmpty() && second % 20 == 0)
                control->UpdateNow(reportingId, statusRecord(1));
            if (control->RefreshNeeded())
                refreshed << second;
        }
        QCOMPARE(refreshed, refreshedAt);
    }

    // Counted from creation and from each refresh, whatever statuses arrive.
    void valveRefreshWaitsGrowToAMinute()
    {
        ControlRig rig;
        rig.loadHouse();
        GenericOpenCloseSwitch control(rig.hub, rig.clock);
        control.Init(QStringLiteral("3"));
        // Each wait is 5 s longer than the one before until 60 s. The second 60 shows that it
        // stays there.
        for (const int waitSeconds : {30, 35, 40, 45, 50, 55, 60, 60}) {
            rig.clock.advance(waitSeconds * 500);
            control.UpdateNow(QStringLiteral("3"), statusRecord(0));
            rig.clock.advance(waitSeconds * 500);
            QVERIFY2(!control.RefreshNeeded(), qPrintable(QString::number(waitSeconds)));
            // One millisecond past the wait turns the answer to yes, and that yes starts the next
            // count, so each turn of the loop begins at the instant of the last refresh.
            rig.clock.advance(1);
            QVERIFY2(control.RefreshNeeded(), qPrintable(QString::number(waitSeconds)));
            QVERIFY(!control.RefreshNeeded());
        }
    }
};

QTEST_GUILESS_MAIN(OpenCloseSwitchesTest)
#include "OpenCloseSwitchesTest.moc"
