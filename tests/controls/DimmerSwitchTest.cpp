/*
 * Tests how DimmerSwitch turns statuses into a slider position and a label, and a released slider
 * into a command. The two scales are one apart: status 49 shows as 50, and releasing at 50 sends
 * 49. A drag goes through pressSlider, moveSlider and then releaseSlider or cancelSlider, and only
 * a release may send. Outside demo mode the control needs a first status before it takes input, so
 * the tests call UpdateNow before they drag.
 */
#include "controls/DimmerSwitch.h"

#include "ControlRig.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

const QString DimmerId = QStringLiteral("2");

} // namespace

class DimmerSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each row, so that logHasLine does not find a line left by an earlier one.
    void init() { Logger::clear(); }

    void statusesShown_data()
    {
        // The statuses go in one after another, and the slider and label are those after the last.
        // They have separate columns because they can differ.
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<qreal>("slider");
        QTest::addColumn<QString>("label");
        QTest::newRow("49 shows 50") << QList<int> {49} << 50.0 << "50";
        QTest::newRow("99 shows 100") << QList<int> {99} << 100.0 << "100";
        // Status 49 puts both at 50, then 0 changes the label alone. The slider thus keeps the
        // last level while the lamp is off.
        QTest::newRow("0 shows 0 and leaves the slider") << QList<int> {49, 0} << 50.0 << "0";
        // 255 and 100 lie beyond 99, the highest status shown as a level, so the slider and label
        // stay at their initial 0.
        QTest::newRow("255 only enables") << QList<int> {255} << 0.0 << "0";
        QTest::newRow("100 only enables") << QList<int> {100} << 0.0 << "0";
        QTest::newRow("255 leaves the slider") << QList<int> {49, 255} << 50.0 << "50";
    }

    void statusesShown()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(qreal, slider);
        QFETCH(QString, label);
        ControlRig rig;
        rig.loadHouse();
        DimmerSwitch control(rig.hub);
        control.Init(DimmerId);
        QCOMPARE(control.header(), QStringLiteral("Desk Lamp"));
        QCOMPARE(control.deviceType(), QStringLiteral("2"));
        QVERIFY(!control.enabled());

        for (const int status : statuses)
            control.UpdateNow(DimmerId, statusRecord(status));
        QVERIFY(control.enabled());
        QCOMPARE(control.sliderValue(), slider);
        QCOMPARE(control.valueText(), label);
        // The log holds the status as it came in, 49 and not the 50 shown, and the odd spelling
        // has to match the logged text exactly.
        QVERIFY(logHasLine(QStringLiteral("Updateing Dimmer id = 2 value = %1").arg(statuses.last())));
    }

    void releaseSendsTheLevel_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sent");
        QTest::newRow("50 sends 49") << 50.0 << "50"
                                     << "1=2,200000=2,10000=49";
        QTest::newRow("0 sends 0") << 0.0 << "0"
                                   << "1=2,200000=2,10000=0";
        // Positions 0 and 1 both send 0: one is taken off 1, but 0 must not become -1.
        QTest::newRow("1 sends 0") << 1.0 << "1"
                                   << "1=2,200000=2,10000=0";
        QTest::newRow("100 sends 99") << 100.0 << "100"
                                      << "1=2,200000=2,10000=99";
        // 49.6 is rounded to 50 before one is taken off, giving 49; cutting off the fraction would
        // show 49 and send 48.
        QTest::newRow("positions are rounded") << 49.6 << "50"
                                               << "1=2,200000=2,10000=49";
    }

    void releaseSendsTheLevel()
    {
        QFETCH(qreal, position);
        QFETCH(QString, label);
        QFETCH(QString, sent);
        ControlRig rig;
        rig.loadHouse();
        DimmerSwitch control(rig.hub);
        control.Init(DimmerId);
        // Enables the slider. No row sends 10, so a command that merely repeated the status would
        // fail.
        control.UpdateNow(DimmerId, statusRecord(10));

        control.moveSlider(position);
        QCOMPARE(control.valueText(), label);
        QVERIFY(logHasLine(QStringLiteral("Change value in dimmer to ") + label));
        QCOMPARE(rig.hub.sentSince(), QStringList {});
        control.releaseSlider();
        QCOMPARE(rig.hub.sentSince(), QStringList {sent});
    }

    void cancelledDragSendsNothingAndGoesBack()
    {
        ControlRig rig;
        rig.loadHouse();
        DimmerSwitch control(rig.hub);
        control.Init(DimmerId);
        control.UpdateNow(DimmerId, statusRecord(49));
        // Leaves the slider at 50 and the label at 0, so cancelling has to restore each by itself;
        // a label worked out from the slider would read 50.
        control.UpdateNow(DimmerId, statusRecord(0));

        control.pressSlider();
        control.moveSlider(80);
        QCOMPARE(control.valueText(), QStringLiteral("80"));
        control.cancelSlider();
        QCOMPARE(control.sliderValue(), 50.0);
        QCOMPARE(control.valueText(), QStringLiteral("0"));
        QCOMPARE(rig.hub.sentSince(), QStringList {});
    }

    void aLevelNotSentGoesBack()
    {
        ControlRig rig;
        rig.loadHouse();
        DimmerSwitch control(rig.hub);
        control.Init(DimmerId);
        control.UpdateNow(DimmerId, statusRecord(0));
        control.UpdateNow(DimmerId, statusRecord(49));
        // Cut only after the statuses, so there is a shown level to return to.
        rig.hub.setLinkDown(true);
        const QString shown = control.valueText();

        control.pressSlider();
        control.moveSlider(80);
        // The command can't go out, so the release must act like a cancel and go from 80 back to
        // 50.
        control.releaseSlider();
        QCOMPARE(control.sliderValue(), 50.0);
        QCOMPARE(control.valueText(), shown);
        QCOMPARE(rig.hub.sentSince(), QStringList {});
    }

    void beforeTheFirstStatusTheSliderIgnoresTheUser()
    {
        ControlRig rig;
        rig.loadHouse();
        DimmerSwitch control(rig.hub);
        control.Init(DimmerId);
        // Still disabled, so neither the move nor the release may have an effect.
        control.moveSlider(30);
        control.releaseSlider();
        QCOMPARE(control.sliderValue(), 0.0);
        QCOMPARE(rig.hub.sentSince(), QStringList {});
    }

    void inDemoModeTheSliderMovesAndSendsNothing()
    {
        DemoControlRig rig;
        DimmerSwitch control(rig.hub);
        control.Init(DimmerId);
        QVERIFY(control.enabled());
        control.moveSlider(30);
        control.releaseSlider();
        // The label stays at 30 after the release: in demo mode an unsent level is kept, unlike
        // one dropped for want of a link.
        QCOMPARE(control.valueText(), QStringLiteral("30"));
        QVERIFY(!anythingSent());
    }
};

QTEST_GUILESS_MAIN(DimmerSwitchTest)
#include "DimmerSwitchTest.moc"
