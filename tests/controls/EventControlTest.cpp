/*
 * Tests EventControl, a push button that fires a hub event: Init splits the device name over two
 * lines, press only changes the look, and release sends the command and ends the pressed look. In
 * demo mode the look changes in the same way but nothing is sent.
 */
#include "controls/EventControl.h"

#include "ControlRig.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

const QString EventId = QStringLiteral("6");

} // namespace

class EventControlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void initWrapsTheName()
    {
        ControlRig rig;
        rig.loadHouse();
        EventControl control(rig.hub);
        control.Init(EventId);
        QCOMPARE(control.deviceID(), EventId);
        // The type stays empty even though ControlHouse lists device 6 with type 2000.
        QCOMPARE(control.deviceType(), QString());
        // The break falls at a space, which is dropped: "Second Floor Lights" becomes "Second
        // Floor" and "Lights".
        QCOMPARE(control.line1(), QStringLiteral("Second Floor"));
        QCOMPARE(control.line2(), QStringLiteral("Lights"));
        QVERIFY(logHasLine(EventId));
    }

    void releaseFiresTheEvent()
    {
        ControlRig rig;
        rig.loadHouse();
        EventControl control(rig.hub);
        control.Init(EventId);
        QVERIFY(!control.pressed());

        control.press();
        QVERIFY(control.pressed());
        // Checked between press and release, since a command sent on press would otherwise go
        // unnoticed.
        QCOMPARE(rig.hub.sentSince(), QStringList {});
        control.release();
        QVERIFY(!control.pressed());
        QCOMPARE(rig.hub.sentSince(), QStringList {QStringLiteral("1=2000,200000=6,10000=0")});
    }

    void inDemoModeReleaseSendsNothingAndLooksReleased()
    {
        DemoControlRig rig;
        EventControl control(rig.hub);
        control.Init(EventId);
        control.press();
        control.release();
        QVERIFY(!control.pressed());
        QVERIFY(!anythingSent());
    }
};

QTEST_GUILESS_MAIN(EventControlTest)
#include "EventControlTest.moc"
