/*
 * Drives the irrigation panel by taps and checks both what it shows and the exact requests it
 * sends. Most tests use a ServedRig with a fixed garden and answer no status request, so the zones
 * stay as the panel first shows them. The last test uses the simulated house, where a started zone
 * really counts down as two separate clocks are advanced. Each test builds its own rig; the log is
 * shared and is cleared before each one.
 */
#include "HouseRigs.h"
#include "log/Logger.h"

#include <QColor>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <limits>

using namespace dalvo;
using dalvo::test::allInside;
using dalvo::test::inside;
using dalvo::test::ServedRig;
using dalvo::test::SimulatedRig;
using dalvo::test::textOf;
using dalvo::test::UiRig;

namespace {

// The simulated house has a location of this name too, which the countdown test opens.
const QString Garden = QStringLiteral("Garden");

// One minute of a zone's run time on the simulated house's clock.
constexpr int TickMs = 1000;

// Three zones of one controller, and one whose number has no row.
const QString HouseXml = QStringLiteral(
    "<Devices>"
    "<Device><ID>31</ID><LOCATION>Garden</LOCATION><TYPE>10</TYPE><NAME>Front Lawn</NAME><C>IC1</C><CID>1</CID>"
    "<GN>Outside</GN><GID>2</GID></Device>"
    "<Device><ID>32</ID><LOCATION>Garden</LOCATION><TYPE>10</TYPE><NAME>Back Lawn</NAME><C>IC1</C><CID>2</CID>"
    "<GN>Outside</GN><GID>2</GID></Device>"
    "<Device><ID>33</ID><LOCATION>Garden</LOCATION><TYPE>10</TYPE><NAME>Flower Beds</NAME><C>IC1</C><CID>3</CID>"
    "<GN>Outside</GN><GID>2</GID></Device>"
    "<Device><ID>39</ID><LOCATION>Garden</LOCATION><TYPE>10</TYPE><NAME>Drip Line</NAME><C>IC1</C><CID>12</CID>"
    "<GN>Outside</GN><GID>2</GID></Device>"
    "</Devices>");

// The shown zone row whose name is this.
QQuickItem *zoneRow(QQuickItem *panel, const QString &name)
{
    // Compares the text on screen, and the first match wins. The result is null when no row bears
    // the name.
    for (QQuickItem *row : allInside(panel, QStringLiteral("zoneRow"))) {
        if (textOf(inside(row, QStringLiteral("zoneName"))) == name)
            return row;
    }
    return nullptr;
}

// Opens the location and finds its irrigation panel.
QQuickItem *showPanel(UiRig &rig, const QString &location)
{
    // A location that fails to open gives null as well, so one check in the test covers both
    // steps.
    return rig.openLocation(location) ? rig.find(QStringLiteral("irrigationPanel")) : nullptr;
}

// Names nine zones in one message: the three with rows by id, then six with an empty id. Device 39
// is not among them. Tests compare the whole text, so every empty entry counts.
const QString StatusRequest = QStringLiteral(
    "1=10,20000=31,10001=S,1=10,20000=32,10001=S,1=10,20000=33,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,"
    "1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S");

} // namespace

// Qt Test runs the private slots as tests, except initTestCase(), which runs once at the start,
// and init(), which runs before each test.
class IrrigationPanelUiTest : public QObject
{
    Q_OBJECT

private slots:
    // Redirects the standard paths to test directories before the first rig is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Entries of an earlier test would spoil the counts in
    // leavingTheLocationRemovesThePanelOnce().
    void init() { Logger::clear(); }

    void showsTheZonesByName()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QQuickItem *panel = showPanel(served.rig, Garden);
        QVERIFY(panel);
        QVERIFY(served.received(StatusRequest));

        QStringList names;
        for (QQuickItem *name : allInside(panel, QStringLiteral("zoneName")))
            names << textOf(name);
        // Drip Line is absent, because its number 12 has no row.
        QCOMPARE(names, (QStringList {"Front Lawn", "Back Lawn", "Flower Beds"}));
        // The server has sent no status, so Idle is what a row shows before it hears anything.
        for (QQuickItem *status : allInside(panel, QStringLiteral("zoneStatus")))
            QCOMPARE(textOf(status), QStringLiteral("Idle"));
        QCOMPARE(allInside(panel, QStringLiteral("zoneRunTime")).size(), 3);
        QCOMPARE(allInside(panel, QStringLiteral("zoneLine")).size(), 3);
        QVERIFY(inside(panel, QStringLiteral("AllRadioButton"))->property("checked").toBool());
        // The radio buttons of the zones exist only while a single zone is to be picked.
        QVERIFY(!inside(panel, QStringLiteral("zoneRadio")));
    }

    void singleZoneStartSendsTheRunOneRequest()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QQuickItem *panel = showPanel(served.rig, Garden);
        QVERIFY(panel);
        // Makes sure the request sent on opening has arrived before the count of two is checked
        // below.
        QVERIFY(served.received(StatusRequest));

        QVERIFY(served.rig.tap(inside(panel, QStringLiteral("SingleRadioButton"))));
        QVERIFY(inside(panel, QStringLiteral("SingleRadioButton"))->property("checked").toBool());
        // Looked up after the tap, since the buttons do not exist before it. The first zone is
        // picked without a further tap.
        const QList<QQuickItem *> radios = allInside(panel, QStringLiteral("zoneRadio"));
        QCOMPARE(radios.size(), 3);
        QVERIFY(radios.first()->property("checked").toBool());
        QVERIFY(!radios.last()->property("checked").toBool());

        QQuickItem *frontLawn = zoneRow(panel, QStringLiteral("Front Lawn"));
        QVERIFY(served.rig.tap(inside(frontLawn, QStringLiteral("runTimeUp"))));
        QVERIFY(served.rig.tap(inside(frontLawn, QStringLiteral("runTimeUp"))));
        QCOMPARE(inside(frontLawn, QStringLiteral("zoneRunTime"))->property("value").toInt(), 2);

        QVERIFY(served.rig.tap(inside(panel, QStringLiteral("StartButton"))));
        // Id 31 with the run time 2 from the two taps. The single start uses the key 200000, where
        // the requests for several zones use 20000.
        QVERIFY(served.received(QStringLiteral("1=10,200000=31,10000=2")));
        // One request came with the opening and the second follows the start. received() could not
        // show this, as the first one already matches.
        QTRY_COMPARE(served.count(StatusRequest), 2);
    }

    void theLongestRunTimeFitsItsSpinner()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QQuickItem *panel = showPanel(served.rig, Garden);
        QVERIFY(panel);
        QQuickItem *frontLawn = zoneRow(panel, QStringLiteral("Front Lawn"));
        QQuickItem *spinner = inside(frontLawn, QStringLiteral("zoneRunTime"));
        QVERIFY(spinner);
        // Set directly, since taps go up by one. The value is 2147483647, with ten digits the
        // longest a non-negative qint32 can have.
        spinner->setProperty("value", std::numeric_limits<qint32>::max());
        // The layout has to come to rest before widths are measured.
        QVERIFY(served.rig.settled());
        QQuickItem *text = inside(spinner, QStringLiteral("runTimeText"));
        QCOMPARE(textOf(text), QStringLiteral("2147483647"));
        // contentWidth is the width the text itself takes, which exceeds the item's width when the
        // text overflows.
        QVERIFY(text->property("contentWidth").toReal() <= text->width());
        // The row still holds the spinner and the zone's name beside it.
        QVERIFY(spinner->x() >= 0);
        QVERIFY(spinner->x() + spinner->width() <= frontLawn->width());
    }

    void pickedZoneAndAllZonesStartWhatTheySay()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QQuickItem *panel = showPanel(served.rig, Garden);
        QVERIFY(panel);
        QQuickItem *flowerBeds = zoneRow(panel, QStringLiteral("Flower Beds"));
        // Set while all zones are selected; the request with 10000=1 below shows that the value
        // survives the change to a single zone.
        QVERIFY(served.rig.tap(inside(flowerBeds, QStringLiteral("runTimeUp"))));

        QVERIFY(served.rig.tap(inside(panel, QStringLiteral("SingleRadioButton"))));
        QVERIFY(served.rig.tap(inside(flowerBeds, QStringLiteral("zoneRadio"))));
        QVERIFY(inside(flowerBeds, QStringLiteral("zoneRadio"))->property("checked").toBool());
        // Picking Flower Beds has to release the first zone, which was picked by default.
        QVERIFY(!allInside(panel, QStringLiteral("zoneRadio")).first()->property("checked").toBool());
        QVERIFY(served.rig.tap(inside(panel, QStringLiteral("StartButton"))));
        QVERIFY(served.received(QStringLiteral("1=10,200000=33,10000=1")));

        QVERIFY(served.rig.tap(inside(panel, QStringLiteral("AllRadioButton"))));
        QVERIFY(!inside(panel, QStringLiteral("zoneRadio")));
        QVERIFY(served.rig.tap(inside(panel, QStringLiteral("StartButton"))));
        // Starting all names just the three zones with rows, unlike the status and off requests
        // with their nine entries. The untouched zones go out with 0 and Flower Beds keeps its 1.
        QVERIFY(served.received(QStringLiteral("1=10,20000=31,10000=0,1=10,20000=32,10000=0,1=10,20000=33,10000=1")));
    }

    void offStopsEveryZone()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QQuickItem *panel = showPanel(served.rig, Garden);
        QVERIFY(panel);

        QVERIFY(served.rig.tap(inside(panel, QStringLiteral("OffButton"))));
        // Every one of the nine entries carries 0, including the six with an empty id.
        QVERIFY(served.received(QStringLiteral(
            "1=10,20000=31,10000=0,1=10,20000=32,10000=0,1=10,20000=33,10000=0,1=10,20000=,10000=0,1=10,20000=,"
            "10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0")));
    }

    // The panel leaves as the screen closes; the face slides out still
    // showing it.
    void leavingTheLocationRemovesThePanelOnce()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QQuickItem *panel = showPanel(served.rig, Garden);
        QVERIFY(panel);
        QQuickItem *frontLawn = zoneRow(panel, QStringLiteral("Front Lawn"));
        // From here on, a warning whose text contains this path fails the test, such as a QML
        // binding that reads something already gone.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("/irrigation/")));

        served.rig.hub().screens()->close();
        // Checked straight after close(), before the event loop runs again, so the handler has to
        // be removed during the call itself.
        QCOMPARE(Logger::CommLog().filter(QStringLiteral("vgroup1_removeHandler")).size(), 1);
        // Carries out pending deleteLater() calls now. The row read next has to survive this,
        // because the face is still on screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(textOf(inside(frontLawn, QStringLiteral("zoneName"))), QStringLiteral("Front Lawn"));
        QVERIFY(served.rig.settled());
        QVERIFY(!served.rig.find(QStringLiteral("irrigationPanel")));
        // Still one: the end of the slide, when the panel itself goes, must not remove the handler
        // a second time.
        QCOMPARE(Logger::CommLog().filter(QStringLiteral("vgroup1_removeHandler")).size(), 1);
    }

    void startedZoneCountsDownInTheSimulatedHouse()
    {
        // Shortens a minute of run time to 1000 ms of the house's clock, so the test can step
        // through it.
        SimulatedRig simulated({.thermostatStepMs = 5000, .irrigationTickMs = TickMs});
        QVERIFY(simulated.start());
        UiRig &rig = simulated.rig;
        QQuickItem *panel = showPanel(rig, Garden);
        QVERIFY(panel);
        QQuickItem *frontLawn = zoneRow(panel, QStringLiteral("Front Lawn"));
        QVERIFY(frontLawn);
        QQuickItem *status = inside(frontLawn, QStringLiteral("zoneStatus"));
        QQuickItem *chip = inside(frontLawn, QStringLiteral("zoneStatusChip"));

        QVERIFY(rig.tap(inside(panel, QStringLiteral("SingleRadioButton"))));
        for (int tap = 0; tap < 3; ++tap)
            QVERIFY(rig.tap(inside(frontLawn, QStringLiteral("runTimeUp"))));
        QVERIFY(rig.tap(inside(panel, QStringLiteral("StartButton"))));
        // Three taps give three minutes. The text changes only after the status has come back from
        // the house, hence the retrying comparison.
        QTRY_COMPARE(textOf(status), QStringLiteral("0:03"));
        QCOMPARE(chip->property("color").value<QColor>(), QColor(QStringLiteral("#006600")));
        // A single start leaves the other zones alone.
        QCOMPARE(textOf(inside(zoneRow(panel, QStringLiteral("Back Lawn")), QStringLiteral("zoneStatus"))),
                 QStringLiteral("Idle"));

        // One tick of the house, then the panel's next refresh.
        simulated.houseClock.advance(TickMs);
        // The house and the client run on separate clocks. The first advance lowers the remaining
        // time in the house, and this one makes the panel ask for it.
        rig.clock().advance(7000);
        QTRY_COMPARE(textOf(status), QStringLiteral("0:02"));
        // The spinner follows the remaining time: it was set to 3 and now reads 2.
        QCOMPARE(inside(frontLawn, QStringLiteral("zoneRunTime"))->property("value").toInt(), 2);

        // Two more ticks take the remaining 2 minutes to 0, which the panel shows as Idle and not
        // as a time.
        simulated.houseClock.advance(2 * TickMs);
        rig.clock().advance(7000);
        QTRY_COMPARE(textOf(status), QStringLiteral("Idle"));
        QCOMPARE(chip->property("color").value<QColor>(), QColor(QStringLiteral("#000000")));
    }
};

// Supplies main() with the application object. The moc file is included below because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(IrrigationPanelUiTest)
#include "IrrigationPanelUiTest.moc"
