/*
 * Drives the thermostat screen through its window and checks both what it shows and what the
 * client sends. In the tests built on ServedRig the server answers nothing about the thermostat by
 * itself, so whatever changes on screen after a tap comes from the client alone. Those tests start
 * the rig, open the screen, send a status line by hand and wait for it to show before they tap or
 * measure. The last test runs against the simulated house instead, where the answers come back
 * unprompted and the clock moves only when told to.
 */
#include "HouseRigs.h"
#include "log/Logger.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using dalvo::test::LargerAppFont;
using dalvo::test::ServedRig;
using dalvo::test::SimulatedRig;
using dalvo::test::textOf;
using dalvo::test::UiRig;

namespace {

// The tests open devices 9 and 12 by id and compare their names with the screen's title, so ids
// and names here must change together with those checks.
const QString HouseXml = QStringLiteral(
    "<Devices>"
    "<Device><ID>9</ID><LOCATION>Hallway</LOCATION><TYPE>101</TYPE><NAME>Hall Thermostat</NAME><GN>Ground</GN>"
    "<GID>1</GID></Device>"
    "<Device><ID>12</ID><LOCATION>Cellar</LOCATION><TYPE>103</TYPE><NAME>Cellar Cooling</NAME><GN>Basement</GN>"
    "<GID>1</GID></Device>"
    "<Device><ID>1</ID><LOCATION>Hallway</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>1</GID>"
    "</Device>"
    "</Devices>");

// Heat, 71.5 degrees, fan Auto, hold off, heating to 68 and cooling to 76.
const QByteArray HeatingStatus = "1=101,200000=9,10001=1,10002=71.5,10003=0,10004=1,10005=0,10006=68,10007=76^";

// A missing item, or one without the property, counts as not checked. That lets QTRY_VERIFY keep
// polling while the item does not exist yet.
bool checked(const QQuickItem *item)
{
    return item && item->property("checked").toBool();
}

// The entry of the set-point strip that shows this temperature, if it stands
// inside the strip.
QQuickItem *setPointEntry(UiRig &rig, int temperature)
{
    // The strip must already be shown, so call this only after a status has arrived and while the
    // mode is not Off.
    QQuickItem *strip = rig.find(QStringLiteral("SetPoint"));
    const QRectF shown = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
    // Strip and entries are both mapped to scene coordinates so that they can be compared. The
    // entry's centre decides: one cut off at the edge still counts while its middle is inside, and
    // one scrolled out is passed over.
    for (QQuickItem *entry : rig.findAll(QStringLiteral("SetPointEntry"))) {
        const QRectF place = entry->mapRectToScene(QRectF(0, 0, entry->width(), entry->height()));
        if (textOf(entry) == QString::number(temperature) && shown.contains(place.center()))
            return entry;
    }
    // Null means the temperature is absent or out of the strip's view; callers verify the result
    // before they tap it.
    return nullptr;
}

// The strip's current index is the temperature itself: a status with 10006=68 in Heat makes this
// return 68. Without a strip it returns -1, which matches no expected set point, so QTRY_COMPARE
// goes on waiting.
int setPoint(UiRig &rig)
{
    // No set point is shown before the thermostat's first status.
    const QQuickItem *strip = rig.find(QStringLiteral("SetPoint"));
    return strip ? strip->property("currentIndex").toInt() : -1;
}

// Opens the thermostat screen and waits for its status request.
[[nodiscard]] bool openThermostat(ServedRig &served, const QString &id)
{
    // The request goes out as the screen opens. For id 9 the server must get
    // "1=101,200000=9,10001=2".
    served.rig.hub().NavigatorThermostatView(id);
    return served.rig.settled() && served.received(QStringLiteral("1=101,200000=%1,10001=2").arg(id));
}

// The texts under the item whose boxes, or whose lines, leave it.
void collectOutside(const QQuickItem *item, const QQuickItem *box, QStringList &outside)
{
    // An invisible item hides its children too, so the whole branch is skipped.
    if (!item->isVisible())
        return;
    // Matched by class name, since QQuickText is a private class of Qt Quick.
    if (item->inherits("QQuickText")) {
        const QRectF place = item->mapRectToItem(box, QRectF(0, 0, item->width(), item->height()));
        // One unit of slack on each side absorbs rounding: in a box 100 wide, a right edge at 101
        // passes and one at 101.5 does not.
        const bool leaves = place.left() < -1 || place.right() > box->width() + 1 || place.top() < -1
            || place.bottom() > box->height() + 1;
        // A text's item can fit the box while its line is painted wider than the item, so the
        // content width is checked as well.
        if (leaves || item->property("contentWidth").toReal() > item->width() + 1)
            outside << textOf(item);
    }
    // The box stays the same all the way down, so nested texts are measured against the outermost
    // item and not against their parent.
    for (const QQuickItem *child : item->childItems())
        collectOutside(child, box, outside);
}

int sentSetPoints(ServedRig &served)
{
    // sentSoFar() waits until nothing is on its way, so a count of 0 means that nothing was sent,
    // not that it is late. Hold messages carry 10002 too and would be counted.
    int count = 0;
    for (const QString &message : served.sentSoFar())
        count += message.contains(QLatin1String(",10002=")) ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs the private slots as tests and feeds each _data slot's rows to the slot of the same
// name. Every test builds its own rig, so no screen state passes from one to the next.
class ThermostatScreenUiTest : public QObject
{
    Q_OBJECT

private slots:
    // Sends the standard paths to test locations, away from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each test function and each data row.
    void init() { Logger::clear(); }

    // The reading card stands whole in view, and the name, the temperature
    // and the set point whole inside their boxes, also for a person who asks
    // the system for larger text.
    void readingStaysWholeInView_data()
    {
        // Column names and types must match the QFETCH lines of the test.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("fontScale");
        QTest::newRow("phone landscape") << QSize(730, 400) << 1.0;
        QTest::newRow("tablet") << QSize(1280, 800) << 1.0;
        QTest::newRow("phone portrait, larger text") << QSize(400, 730) << 1.5;
        QTest::newRow("phone landscape, larger text") << QSize(730, 400) << 1.5;
    }

    void readingStaysWholeInView()
    {
        QFETCH(QSize, window);
        QFETCH(qreal, fontScale);
        // Made before the rig, so that the client's window is built under the scaled font, and
        // destroyed after it.
        const LargerAppFont larger(fontScale);
        ServedRig served(HouseXml, window);
        QVERIFY(served.start());
        QVERIFY(openThermostat(served, QStringLiteral("9")));
        served.server.send(HeatingStatus);
        QTRY_COMPARE(textOf(served.rig.find(QStringLiteral("CurrentTemperature"))), QStringLiteral("71.5\u00B0"));
        // The status can change the layout, so measuring waits until the screen has come to rest.
        QVERIFY(served.rig.settled());
        const QQuickItem *reading = served.rig.find(QStringLiteral("ReadingRow"));
        QVERIFY(reading);
        const QRectF place = reading->mapRectToScene(QRectF(0, 0, reading->width(), reading->height()));
        QVERIFY(place.top() >= 0);
        QVERIFY2(place.bottom() <= window.height(), qPrintable(QString::number(place.bottom())));
        // This local hides the helper setPoint() for the rest of the test.
        const QQuickItem *setPoint = setPointEntry(served.rig, 68);
        QVERIFY(setPoint);
        QStringList outside;
        collectOutside(reading, reading, outside);
        collectOutside(setPoint, setPoint, outside);
        QCOMPARE(outside, QStringList {});
    }

    void showsTheNameAndTheTemperatureOnceTheStatusArrives()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(openThermostat(served, QStringLiteral("9")));
        QVERIFY(served.rig.find(QStringLiteral("thermostatScreen")));
        QCOMPARE(textOf(served.rig.find(QStringLiteral("TLocation"))), QStringLiteral("Hall Thermostat"));
        QCOMPARE(textOf(served.rig.find(QStringLiteral("CurrentTemperature"))), QStringLiteral("--"));
        QVERIFY(!served.rig.find(QStringLiteral("Hold"))->isEnabled());
        // No set point is shown, nor can one be picked, before the first status.
        QVERIFY(!served.rig.find(QStringLiteral("SetPoint")));
        QVERIFY(served.rig.find(QStringLiteral("SetPointWaiting")));
        QVERIFY(served.rig.findAll(QStringLiteral("SetPointEntry")).isEmpty());

        served.server.send(HeatingStatus);
        QTRY_COMPARE(textOf(served.rig.find(QStringLiteral("CurrentTemperature"))), QStringLiteral("71.5\u00B0"));
        QVERIFY(checked(served.rig.find(QStringLiteral("ModeHeat"))));
        QVERIFY(!checked(served.rig.find(QStringLiteral("ModeCool"))));
        QVERIFY(!checked(served.rig.find(QStringLiteral("ModeOff"))));
        QVERIFY(checked(served.rig.find(QStringLiteral("FanAuto"))));
        QVERIFY(!checked(served.rig.find(QStringLiteral("FanOn"))));
        // In Heat the strip takes 68 from 10006; the cooling value 76 in 10007 is left aside.
        QCOMPARE(setPoint(served.rig), 68);
        QVERIFY(served.rig.find(QStringLiteral("SetPoint"))->isEnabled());
        QVERIFY(!served.rig.find(QStringLiteral("SetPointWaiting")));
        QVERIFY(served.rig.find(QStringLiteral("Hold"))->isEnabled());
        QVERIFY(!served.rig.find(QStringLiteral("HoldLabel")));
    }

    void choiceTapSendsItAndShowsItAtOnce_data()
    {
        // Each row names the button to tap, the one marked by HeatingStatus in the same group, and
        // the message expected. Mode travels in 10004 (0 Off, 1 Heat, 2 Cool) and fan in 10003.
        // Only the changed field is sent, unlike a set point, which takes mode and hold along.
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("before"); // the choice marked until the tap
        QTest::addColumn<QString>("sent");
        QTest::newRow("ModeCool") << "ModeCool"
                                  << "ModeHeat"
                                  << "1=101,200000=9,10004=2";
        QTest::newRow("ModeOff") << "ModeOff"
                                 << "ModeHeat"
                                 << "1=101,200000=9,10004=0";
        QTest::newRow("FanOn") << "FanOn"
                               << "FanAuto"
                               << "1=101,200000=9,10003=2";
    }

    void choiceTapSendsItAndShowsItAtOnce()
    {
        QFETCH(QString, tapped);
        QFETCH(QString, before);
        QFETCH(QString, sent);
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(openThermostat(served, QStringLiteral("9")));
        served.server.send(HeatingStatus);
        QTRY_VERIFY(checked(served.rig.find(before)));

        QVERIFY(served.rig.tap(served.rig.find(tapped)));
        QVERIFY(served.received(sent));
        // Shown at once, before any answer.
        QVERIFY(checked(served.rig.find(tapped)));
        QVERIFY(!checked(served.rig.find(before)));
    }

    void modeOffHidesTheSetPointAndHold()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(openThermostat(served, QStringLiteral("9")));
        served.server.send(HeatingStatus);
        QTRY_VERIFY(served.rig.find(QStringLiteral("Hold"))->isEnabled());
        QVERIFY(served.rig.find(QStringLiteral("SetPointBox")));

        QVERIFY(served.rig.tap(served.rig.find(QStringLiteral("ModeOff"))));
        QVERIFY(served.received(QStringLiteral("1=101,200000=9,10004=0")));
        QVERIFY(checked(served.rig.find(QStringLiteral("ModeOff"))));
        // In Off these items are gone from the screen, not merely disabled, so find() returns
        // nothing.
        QVERIFY(!served.rig.find(QStringLiteral("SetPointBox")));
        QVERIFY(!served.rig.find(QStringLiteral("SetPoint")));
        QVERIFY(!served.rig.find(QStringLiteral("Hold")));
        QVERIFY(!served.rig.find(QStringLiteral("HoldRow")));

        // A broadcast in Heat brings them back.
        served.server.send(HeatingStatus);
        QTRY_VERIFY(served.rig.find(QStringLiteral("SetPointBox")));
        QVERIFY(served.rig.find(QStringLiteral("Hold")));
    }

    void setPointFromTheServerSendsNothingAndATapSendsIt()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(openThermostat(served, QStringLiteral("9")));
        served.server.send(HeatingStatus);
        QTRY_COMPARE(setPoint(served.rig), 68);
        // Same status but with 10006 at 70: the strip moves because of the server, and that move
        // must not be sent back as if the user had made it.
        served.server.send("1=101,200000=9,10001=1,10002=71.5,10003=0,10004=1,10005=0,10006=70,10007=76^");
        QTRY_COMPARE(setPoint(served.rig), 70);
        QVERIFY(served.rig.settled());
        QCOMPARE(sentSetPoints(served), 0);

        // 71 is next to the current 70, so its entry stands inside the strip and can be tapped.
        QQuickItem *warmer = setPointEntry(served.rig, 71);
        QVERIFY(warmer);
        QVERIFY(served.rig.tap(warmer));
        QVERIFY(served.received(QStringLiteral("1=101,200000=9,10002=71,10004=1,10005=0")));
        QCOMPARE(setPoint(served.rig), 71);
        QVERIFY(served.rig.settled());
        // Exactly one message: the strip's own travel to the tapped entry must not send the set
        // point again.
        QCOMPARE(sentSetPoints(served), 1);
    }

    void draggedStripSendsOnlyWhereItStops()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(openThermostat(served, QStringLiteral("9")));
        served.server.send(HeatingStatus);
        QTRY_COMPARE(setPoint(served.rig), 68);
        QVERIFY(served.rig.settled());

        // A slow drag to the left, three entries' worth, past several entries.
        QQuickItem *strip = served.rig.find(QStringLiteral("SetPoint"));
        // Starts at three quarters of the width to leave room for the drag of 24 steps of 8
        // pixels, 192 in all.
        const QPoint start = strip->mapToScene(QPointF(strip->width() * 0.75, strip->height() / 2)).toPoint();
        // The delays move the events' time stamps, so the strip sees a slow
        // finger that rests before it lets go.
        QTest::mousePress(served.rig.window(), Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 24; ++step)
            QTest::mouseMove(served.rig.window(), start - QPoint(8 * step, 0), 40);
        QTest::mouseRelease(served.rig.window(), Qt::LeftButton, Qt::NoModifier, start - QPoint(192, 0), 200);
        // After the release the strip may still be travelling to an entry; the value counts only
        // once it rests.
        QTRY_VERIFY(!strip->property("moving").toBool());
        QVERIFY(served.rig.settled());

        // The exact stop is not fixed in advance, so it is read from the strip and then expected
        // in the message. Above 69 means at least two entries past 68, so a strip that sent each
        // entry it passed would fail the count of one below.
        const int stopped = setPoint(served.rig);
        QVERIFY(stopped > 69);
        QVERIFY(served.received(QStringLiteral("1=101,200000=9,10002=%1,10004=1,10005=0").arg(stopped)));
        QVERIFY(served.rig.settled());
        QCOMPARE(sentSetPoints(served), 1);
    }

    void holdTurnsOnAndItsLabelTurnsItOff()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(openThermostat(served, QStringLiteral("9")));
        served.server.send(HeatingStatus);
        QTRY_VERIFY(served.rig.find(QStringLiteral("Hold"))->isEnabled());

        QVERIFY(served.rig.tap(served.rig.find(QStringLiteral("Hold"))));
        // Hold goes out with the set point shown, 68, and the mode, with 10005 as 1; the label
        // sends the same with 0. No status follows, so the swap between button and label is the
        // client's own.
        QVERIFY(served.received(QStringLiteral("1=101,200000=9,10002=68,10004=1,10005=1")));
        QVERIFY(!served.rig.find(QStringLiteral("Hold")));
        QQuickItem *label = served.rig.find(QStringLiteral("HoldLabel"));
        QVERIFY(label);

        QVERIFY(served.rig.tap(label));
        QVERIFY(served.received(QStringLiteral("1=101,200000=9,10002=68,10004=1,10005=0")));
        QVERIFY(!served.rig.find(QStringLiteral("HoldLabel")));
        QVERIFY(served.rig.find(QStringLiteral("Hold")));
    }

    void coolOnlyScreenOffersNoHeatAndStandsTall()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        // Opened only to measure a normal row. The screen is closed and settled before the next
        // opens, so that the later FanOn is found on the new page.
        served.rig.hub().NavigatorThermostatView(QStringLiteral("9"));
        QVERIFY(served.rig.settled());
        const qreal rowHeight = served.rig.find(QStringLiteral("FanOn"))->height();
        served.rig.hub().screens()->close();
        QVERIFY(served.rig.settled());

        served.rig.hub().NavigatorThermostatCoolView(QStringLiteral("12"));
        QVERIFY(served.rig.settled());
        // Device 12 has type 103 in the device list, yet its status request carries 101 like the
        // other's.
        QVERIFY(served.received(QStringLiteral("1=101,200000=12,10001=2")));
        QCOMPARE(textOf(served.rig.find(QStringLiteral("TLocation"))), QStringLiteral("Cellar Cooling"));
        QVERIFY(served.rig.find(QStringLiteral("ModeOff")));
        QVERIFY(served.rig.find(QStringLiteral("ModeCool")));
        QVERIFY(!served.rig.find(QStringLiteral("ModeHeat")));
        QCOMPARE(served.rig.find(QStringLiteral("FanOn"))->height(), 2 * rowHeight);
        QCOMPARE(served.rig.find(QStringLiteral("ModeCool"))->height(), 2 * rowHeight);
    }

    void backClosesTheScreenAndItSlidesOutQuietly()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(openThermostat(served, QStringLiteral("9")));
        served.server.send(HeatingStatus);
        QTRY_VERIFY(checked(served.rig.find(QStringLiteral("ModeHeat"))));

        // The logic has left while the page still slides out bound to it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("/thermostat/")));
        QVERIFY(served.rig.tap(served.rig.find(QStringLiteral("backLabel"))));
        // The screen stack is empty at once, while the page item stays until its slide ends; hence
        // a plain compare here and a waiting one next.
        QCOMPARE(served.rig.hub().screens()->depth(), 0);
        QTRY_VERIFY(!served.rig.find(QStringLiteral("thermostatScreen")));
    }

    void modeAndSetPointComeBackFromTheSimulatedHouse()
    {
        SimulatedRig simulated;
        QVERIFY(simulated.start());
        UiRig &rig = simulated.rig;
        rig.hub().NavigatorThermostatView(QStringLiteral("10"));
        QVERIFY(rig.settled());
        QCOMPARE(textOf(rig.find(QStringLiteral("TLocation"))), QStringLiteral("Main Thermostat"));
        QTRY_COMPARE(textOf(rig.find(QStringLiteral("CurrentTemperature"))), QStringLiteral("70\u00B0"));
        QVERIFY(checked(rig.find(QStringLiteral("ModeHeat"))));
        QCOMPARE(setPoint(rig), 70);

        // The house answers in Cool with its cooling set point.
        QVERIFY(rig.tap(rig.find(QStringLiteral("ModeCool"))));
        // The jump from 70 to 76 needs the house's answer, as the client was never told of 76 by
        // the test.
        QTRY_COMPARE(setPoint(rig), 76);
        QVERIFY(checked(rig.find(QStringLiteral("ModeCool"))));
        // Entries move with the strip, so it must rest before one is looked up by its place and
        // tapped.
        QVERIFY(rig.settled());

        QQuickItem *cooler = setPointEntry(rig, 75);
        QVERIFY(cooler);
        QVERIFY(rig.tap(cooler));
        QCOMPARE(setPoint(rig), 75);
        // The room follows the new set point; the next answer tells it.
        simulated.houseClock.advance(sim::HouseState::Timing {}.thermostatStepMs);
        QVERIFY(rig.tap(rig.find(QStringLiteral("FanOn"))));
        QTRY_COMPARE(textOf(rig.find(QStringLiteral("CurrentTemperature"))), QStringLiteral("70.5\u00B0"));
        QCOMPARE(setPoint(rig), 75);
        QVERIFY(checked(rig.find(QStringLiteral("ModeCool"))));
        QVERIFY(checked(rig.find(QStringLiteral("FanOn"))));
    }
};

// A Q_OBJECT class defined in a source file needs its moc output included in that same file, after
// the class.
QTEST_MAIN(ThermostatScreenUiTest)
#include "ThermostatScreenUiTest.moc"
