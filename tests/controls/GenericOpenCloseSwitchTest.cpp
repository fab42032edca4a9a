/*
 * Checks the open/close control against statuses, taps and a clock moved by hand. A status sets
 * the checked state and label, and a tap flips the state and sends the opposite value under the
 * device's own type and id. The refresh tests need a loaded house and a control already given its
 * id by Init, since whether it refreshes at all depends on the type of that device.
 */
#include "controls/GenericOpenCloseSwitch.h"

#include "ControlRig.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

class GenericOpenCloseSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void statusAndTap_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("0 is open, a tap closes") << "3" << 0 << "Open"
                                                 << "1=400,200000=3,10000=255";
        QTest::newRow("255 is closed, a tap opens") << "3" << 255 << "Closed"
                                                    << "1=400,200000=3,10000=0";
        QTest::newRow("any other value is closed") << "3" << 1 << "Closed"
                                                   << "1=400,200000=3,10000=0";
        QTest::newRow("the command carries the device's type") << "4" << 0 << "Open"
                                                               << "1=401,200000=4,10000=255";
    }

    void statusAndTap()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        LoopbackServer server;
        ControlRig rig;
        QVERIFY(rig.connectTo(server));
        GenericOpenCloseSwitch control(rig.hub, rig.clock);
        control.Init(id);
        QVERIFY(!control.enabled());

        control.UpdateNow(id, statusRecord(status));
        QVERIFY(control.enabled());
        QCOMPARE(control.checked() ? control.onLabel() : control.offLabel(), shown);
        const bool wasChecked = control.checked();
        control.toggle();
        QCOMPARE(control.checked(), !wasChecked);
        QCOMPARE(rig.sentSince(server), QStringList {sent});
    }

    // Counted from creation and from each refresh, whatever statuses arrive.
    void refreshWaitsGrowToAMinute()
    {
        ControlRig rig;
        rig.loadHouse();
        GenericOpenCloseSwitch control(rig.hub, rig.clock);
        control.Init(QStringLiteral("3"));
        for (const int waitSeconds : {30, 35, 40, 45, 50, 55, 60, 60}) {
            // Two halves of 500 ms per second make the full wait, with a status in the middle to
            // show that it doesn't restart the count. For 30 this is 15,000 ms twice.
            rig.clock.advance(waitSeconds * 500);
            control.UpdateNow(QStringLiteral("3"), statusRecord(0));
            rig.clock.advance(waitSeconds * 500);
            QVERIFY2(!control.RefreshNeeded(), qPrintable(QString::number(waitSeconds)));
            // The limit itself is not enough: at 30,000 ms the answer is no, at 30,001 ms it is
            // yes.
            rig.clock.advance(1);
            QVERIFY2(control.RefreshNeeded(), qPrintable(QString::number(waitSeconds)));
            // A yes is given once: asking again at the same instant gives no, because the first
            // answer began the next, longer wait.
            QVERIFY(!control.RefreshNeeded());
        }
    }

    void type401IsNeverRefreshed()
    {
        ControlRig rig;
        rig.loadHouse();
        GenericOpenCloseSwitch control(rig.hub, rig.clock);
        control.Init(QStringLiteral("4"));
        // 120 steps of 5 s are ten minutes, ten times the longest wait of the other type.
        for (int tick = 0; tick < 120; ++tick) {
            rig.clock.advance(5000);
            QVERIFY(!control.RefreshNeeded());
        }
    }
};

QTEST_GUILESS_MAIN(GenericOpenCloseSwitchTest)
#include "GenericOpenCloseSwitchTest.moc"
