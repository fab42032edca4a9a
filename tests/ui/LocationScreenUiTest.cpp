/*
 * Drives the screen of one location in a live window, by taps, touches and keys, and checks both
 * what its tiles show and which messages reach the server. The tests use three set-ups: a rig
 * alone on demo or loaded devices, one with a test server behind it, and one with a simulated
 * house. A served test starts the rig, opens a location, sends device statuses, acts on a control
 * and then waits for the message. That order matters, because switches and dimmers stay disabled
 * until their first status. The tests share the communication log, which is emptied before each of
 * them.
 */
#include "HouseRigs.h"
#include "log/Logger.h"

#include <QAccessible>
#include <QPointingDevice>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using dalvo::test::inside;
using dalvo::test::ServedRig;
using dalvo::test::SimulatedRig;
using dalvo::test::textOf;
using dalvo::test::UiRig;

namespace {

const QString Den = QStringLiteral("Den");

// Adds two devices that get no tile to the Den's controls: a sensor in the Den, and a type 101
// device that is alone in the Attic. The tests address the Den's devices by id: dimmer 1, switch
// 2, event 3, valve 4 and garage door 5.
const QString HouseXml = QStringLiteral("<Devices>") + dalvo::test::denWithEveryControl()
    + QStringLiteral("<Device><ID>6</ID><LOCATION>Den</LOCATION><TYPE>7</TYPE><NAME>Sensor</NAME><GN>Ground</"
                     "GN><GID>3</GID></Device>"
                     "<Device><ID>9</ID><LOCATION>Attic</LOCATION><TYPE>101</TYPE><NAME>Heat</NAME><GN>Ground</"
                     "GN><GID>3</GID></Device>"
                     "</Devices>");

// A porch with a switch, a dimmer, an event, a dozen more lights and a
// garden zone: more tiles than a short window shows, the irrigation panel
// after them.
QString porch()
{
    // The document order here, Lamp, Ceiling, Movie Night, is the order in which the keyboard test
    // expects to reach the tiles. The ids differ from that order: the lamp is 2 and the dimmer is
    // 1, so a message names the lamp with 200000=2.
    QString xml = QStringLiteral(
        "<Devices>"
        "<Device><ID>2</ID><LOCATION>Porch</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Out</GN><GID>3</GID></Device>"
        "<Device><ID>1</ID><LOCATION>Porch</LOCATION><TYPE>2</TYPE><NAME>Ceiling</NAME><GN>Out</GN><GID>3</GID></"
        "Device>"
        "<Device><ID>3</ID><LOCATION>Porch</LOCATION><TYPE>2000</TYPE><NAME>Movie Night</NAME><GN>Out</GN><GID>3</GID>"
        "</Device>");
    // Light 1 gets id 101 and Light 12 gets id 112, which keeps them clear of ids 1, 2, 3 and 31.
    // openPorch() counts through the same range, so both loops have to change together.
    for (int light = 1; light <= 12; ++light)
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>Porch</LOCATION><TYPE>1</TYPE><NAME>Light %2</NAME>"
                              "<GN>Out</GN><GID>3</GID></Device>")
                   .arg(100 + light)
                   .arg(light);
    // The garden zone is the one device here that ends up in the irrigation panel instead of a
    // tile.
    return xml
        + QStringLiteral("<Device><ID>31</ID><LOCATION>Porch</LOCATION><TYPE>10</TYPE><NAME>Lawn</NAME><C>IC1</C>"
                         "<CID>1</CID><GN>Out</GN><GID>3</GID></Device></Devices>");
}

// A room of this many switches, "Light 1" with id 1 first.
QString manyLights(int count)
{
    // A count of zero gives an empty but well-formed device list.
    QString xml = QStringLiteral("<Devices>");
    // One arg() call fills both %1 markers, as QString replaces each occurrence of the lowest
    // marker. Light 7 so gets id 7 and the name "Light 7".
    for (int light = 1; light <= count; ++light)
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>Hall</LOCATION><TYPE>1</TYPE><NAME>Light %1</NAME>"
                              "<GN>In</GN><GID>3</GID></Device>")
                   .arg(light);
    return xml + QStringLiteral("</Devices>");
}

// The porch open with every switch and the dimmer told their state.
bool openPorch(ServedRig &served)
{
    // The rig must run before a location can be opened, and the order of the two operands sees to
    // that. A false result leaves the statuses unsent, so callers wrap the call in QVERIFY.
    if (!served.start() || !served.rig.openLocation(QStringLiteral("Porch")))
        return false;
    // The arguments are type, id and value: the dimmer has type 2 and id 1, and the lamp below has
    // type 1 and id 2. Value 0 leaves both off, so a later key press on the lamp has to send 255.
    served.sendStatus(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"));
    served.sendStatus(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
    // These are ids 101 to 112, as porch() gives them out. A light left without a status would
    // stay disabled and hold up the wait below until it times out.
    for (int light = 1; light <= 12; ++light)
        served.sendStatus(QStringLiteral("1"), QString::number(100 + light), QStringLiteral("0"));
    // The pointer is captured by the wait below, so nothing may close this screen until the wait
    // is over.
    Screen *screen = served.rig.hub().screens()->top();
    // Statuses arrive through the event loop, so the condition is tried again while events are
    // handled, until it holds or the time runs out.
    return QTest::qWaitFor([screen] {
               for (const QObject *control : screen->property("DevicesList").value<QList<QObject *>>()) {
                   // A control without an "enabled" property gives an invalid QVariant, which also
                   // reads as false. The isValid() test lets such a control pass; otherwise the
                   // wait could never end well.
                   if (!control->property("enabled").value<bool>() && control->property("enabled").isValid())
                       return false;
               }
               // An empty list also ends up here, so this says that no control is still waiting,
               // not that there are any.
               return true;
           })
        && served.rig.settled();
}

// Gives the name a screen reader would speak, which lets the keyboard test tell tiles apart by
// their device. It relies on accessibility being switched on in initTestCase().
QString spokenName(QQuickItem *item)
{
    // A missing item and an item without an accessible interface both give an empty name, so a
    // failed lookup shows up as a mismatch and not as a crash.
    QAccessibleInterface *reader = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return reader ? reader->text(QAccessible::Name) : QString();
}

// Tells whether the item, or one of the items around it, has this object name. Focus may rest on a
// child of the named control, so comparing the focused item alone would not do.
bool isInside(const QQuickItem *item, const QString &objectName)
{
    // The walk begins with the item itself and follows visual parents. A null item skips the loop
    // and gives false, which tabbedTo() needs for its first round.
    for (; item; item = item->parentItem()) {
        if (item->objectName() == objectName)
            return true;
    }
    return false;
}

// Brings an item's rectangle into scene coordinates, so that items with different parents can be
// compared. The item must not be null.
QRectF onScene(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The item the keyboard is on after that key.
QQuickItem *afterKey(UiRig &rig, Qt::Key key)
{
    // The key goes to the window, not to an item, so the window's own focus handling decides who
    // gets it.
    QTest::keyClick(rig.window(), key);
    // Moving the focus can also scroll the tiles, so the focus is read only once the window has
    // settled. The result is null if it doesn't settle or if nothing has the focus.
    return rig.settled() ? rig.window()->activeFocusItem() : nullptr;
}

// Tabs from the back control to the item that many steps on.
QQuickItem *tabbedTo(UiRig &rig, int steps)
{
    // Starting from null makes the loop below press Tab at least once, wherever the focus was
    // before.
    QQuickItem *focused = nullptr;
    // Finds the back control from an unknown starting point. The limit of ten keeps a broken focus
    // chain from looping forever; callers notice because the item they get is then the wrong one.
    for (int tab = 0; tab < 10 && !isInside(focused, QStringLiteral("backLabel")); ++tab)
        focused = afterKey(rig, Qt::Key_Tab);
    // With the porch open, 0 steps stay on the back control, 1 reaches the Lamp and 3 reach Movie
    // Night.
    for (int tab = 0; tab < steps; ++tab)
        focused = afterKey(rig, Qt::Key_Tab);
    return focused;
}

// Counts what the program logged as sent, which also works for tests that have no server to ask.
int sentLines()
{
    int count = 0;
    // The log holds other entries too, so only those with "Send " in them count. init() empties
    // the log, so the number covers the running test alone.
    for (const QString &entry : Logger::CommLog())
        count += entry.contains(QLatin1String("Send ")) ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs the private slots as tests and feeds a test the rows of the slot with the same name
// plus _data. Each test builds its own rig, so no screen or connection carries over from one to
// the next.
class LocationScreenUiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sends the standard paths to test locations, so that a run doesn't touch the user's own
        // settings. It has to come before the first rig starts.
        QStandardPaths::setTestModeEnabled(true);
        // Controls tell screen readers their names only while one listens.
        QAccessible::setActive(true);
    }
    // Runs before each test and before each data row. The warning filter below holds only until
    // the running test function ends, which is why it is set here and not once in initTestCase().
    void init()
    {
        // sentLines() reads this log, so entries left by an earlier test would spoil its count.
        Logger::clear();
        // Faces that read a control the core has dropped say so here.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("/location/")));
    }

    void iconComesFromTheDeviceType_data()
    {
        // The type and the name go into the device list, while the face is the object name of the
        // tile expected for them. The two icon columns are for a tile that is not lit and one that
        // is.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("litIcon");
        // Names that sound like another kind of device change nothing.
        QTest::newRow("switch named like a fan") << "1"
                                                 << "Fan North"
                                                 << "switchTile"
                                                 << "\uF522"
                                                 << "\uF521";
        QTest::newRow("switch named like a light") << "3"
                                                   << "Ceiling Light"
                                                   << "switchTile"
                                                   << "\uF522"
                                                   << "\uF521";
        // From this row on both icon columns hold the same character, so the row asks for the same
        // icon whether the tile is lit or not.
        QTest::newRow("outlet named like a light") << "5"
                                                   << "Lamp"
                                                   << "switchTile"
                                                   << "\uF427"
                                                   << "\uF427";
        QTest::newRow("outlet") << "6"
                                << "Heater"
                                << "switchTile"
                                << "\uF427"
                                << "\uF427";
        QTest::newRow("dimmer named like a fan") << "2"
                                                 << "Fan Speed"
                                                 << "dimmerTile"
                                                 << "\uF0DF"
                                                 << "\uF0DF";
        QTest::newRow("valve") << "401"
                               << "Blinds"
                               << "openCloseTile"
                               << "\uF58C"
                               << "\uF58C";
        QTest::newRow("garage door") << "500"
                                     << "Side Door"
                                     << "garageDoorTile"
                                     << "\uF299"
                                     << "\uF299";
    }

    void iconComesFromTheDeviceType()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, face);
        QFETCH(QString, icon);
        QFETCH(QString, litIcon);
        UiRig rig;
        QVERIFY(rig.start());
        // The list is loaded after the start and before the location is opened, so the Den is
        // built from this one device. Passing both values in one arg() call fills the markers
        // together, so a percent sign in a name would not be taken for a marker.
        rig.hub().LoadDeviceXml(QStringLiteral("<Devices><Device><ID>1</ID><LOCATION>Den</LOCATION><TYPE>%1</TYPE>"
                                               "<NAME>%2</NAME><GN>Ground</GN><GID>3</GID></Device></Devices>")
                                    .arg(type, name));
        QVERIFY(rig.openLocation(Den));
        QQuickItem *tile = rig.find(face);
        QVERIFY(tile);
        // The test doesn't set the device's state, so it asks the tile whether it is lit and picks
        // the expected icon by that.
        QCOMPARE(tile->property("icon").toString(), tile->property("lit").toBool() ? litIcon : icon);
    }

    void longNamesStayWhole_data()
    {
        // The last column names the label to look at, and it also decides whether the location has
        // to be opened first.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        // A single word has no space to break at, so the label can't simply wrap it as it could a
        // longer phrase.
        QTest::newRow("one-word event name") << "2000"
                                             << "Den"
                                             << "Supercalifragilistic"
                                             << "eventLine";
        QTest::newRow("long location name") << "1"
                                            << "Master Bedroom Walk-in Closet"
                                            << "Lamp"
                                            << "locationName";
    }

    void longNamesStayWhole()
    {
        QFETCH(QString, type);
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QString, line);
        UiRig rig;
        QVERIFY(rig.start());
        rig.hub().LoadDeviceXml(QStringLiteral("<Devices><Device><ID>1</ID><LOCATION>%1</LOCATION><TYPE>%2</TYPE>"
                                               "<NAME>%3</NAME><GN>Ground</GN><GID>3</GID></Device></Devices>")
                                    .arg(location, type, name));
        QVERIFY(rig.settled());
        // Event names stand on the location screen, while location names are read on the screen
        // the rig starts with. Only the first row therefore opens the location.
        if (line == QLatin1String("eventLine"))
            QVERIFY(rig.openLocation(location));
        // Each label of that name is checked. An empty list would make the loop below pass without
        // looking at anything, so it is ruled out first.
        const QList<QQuickItem *> labels = rig.findAll(line);
        QVERIFY(!labels.isEmpty());
        // Text items set "truncated" when they cut or elide their text. The label's text becomes
        // the failure message, which shows what was cut.
        for (const QQuickItem *label : labels)
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(textOf(label)));
    }

    // No device list is loaded here, so the rig shows its demo house.
    void demoLocationShowsOneFacePerDevice()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.openLocation(QStringLiteral("Living Room")));

        QVERIFY(rig.find(QStringLiteral("locationScreen")));
        QCOMPARE(rig.find(QStringLiteral("screenTitle"))->property("text").toString(), QStringLiteral("Living Room"));
        QCOMPARE(rig.findAll(QStringLiteral("dimmerTile")).size(), 1);
        QCOMPARE(rig.findAll(QStringLiteral("switchTile")).size(), 2);
        // Comparing the whole list checks the names, their number and the order in which the tiles
        // are found: one dimmer and two switches give three headers.
        QStringList headers;
        for (QQuickItem *header : rig.findAll(QStringLiteral("Header")))
            headers << header->property("text").toString();
        QCOMPARE(headers, (QStringList {"Lights", "Fan North", "Fan South"}));
        QVERIFY(!rig.find(QStringLiteral("emptyState")));
    }

    void demoSwitchFlipsWithoutSending()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.openLocation(QStringLiteral("Living Room")));
        // The toggle is looked up within its tile, because the valve and the garage door have a
        // child of the same name.
        QQuickItem *toggle = inside(rig.find(QStringLiteral("switchTile")), QStringLiteral("TG"));
        QVERIFY(toggle);
        // The demo switch starts on, so a single tap has to turn it off. Without this check a
        // toggle that was off all along would pass the test.
        QVERIFY(toggle->property("checked").toBool());

        QVERIFY(rig.tap(toggle));
        QVERIFY(!toggle->property("checked").toBool());
        QCOMPARE(sentLines(), 0);
    }

    void demoDimmerShowsWhereItWasMoved()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.openLocation(QStringLiteral("Living Room")));
        QQuickItem *slider = rig.find(QStringLiteral("SC"));
        QVERIFY(slider);

        QVERIFY(rig.tap(slider));
        // The slider's value is a real number and the label shows a whole one. Rounding it the
        // same way gives the text to expect: 49.6 would show as 50.
        const int shown = qRound(slider->property("value").toReal());
        // The exact spot depends on the layout, so any level from 31 to 69 will do; what counts is
        // that the label agrees with the slider.
        QVERIFY(shown > 30 && shown < 70);
        QCOMPARE(rig.find(QStringLiteral("SCV"))->property("text").toString(), QString::number(shown));
        QCOMPARE(sentLines(), 0);
    }

    void switchTapSendsTheOtherStateToTheServer()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(Den));
        QQuickItem *toggle = inside(served.rig.find(QStringLiteral("switchTile")), QStringLiteral("TG"));
        QVERIFY(toggle);

        // Value 0 tells the switch that it is off, which both enables the toggle and makes 255 the
        // value its next tap must send.
        served.sendStatus(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
        // The status crosses a socket, so the test waits for it. A tap on the toggle before that
        // would send nothing.
        QTRY_VERIFY(toggle->isEnabled());
        QVERIFY(!toggle->property("checked").toBool());
        QVERIFY(served.rig.tap(toggle));
        // The message repeats the device's type and id, 1 and 2, before the new value.
        QVERIFY(served.received(QStringLiteral("1=1,200000=2,10000=255")));
        // The test sends no status in answer to the tap, so the toggle shows the new state by
        // itself.
        QVERIFY(toggle->property("checked").toBool());
    }

    void theLinksLossShowsTheBannerAndDimsValuesUntilTheirNextStatus()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(Den));
        QQuickItem *toggle = inside(served.rig.find(QStringLiteral("switchTile")), QStringLiteral("TG"));
        QVERIFY(toggle);
        // The dimming is applied to the item around the toggle, so the test reads the opacity
        // there.
        QQuickItem *value = toggle->parentItem();
        served.sendStatus(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("255"));
        QTRY_VERIFY(toggle->property("checked").toBool());
        QCOMPARE(value->opacity(), 1.0);
        QVERIFY(!served.rig.find(QStringLiteral("linkBanner")));

        // Kept only to tell the next connection from this one. The pointer is compared later and
        // not followed, as the socket behind it may be gone by then.
        QTcpSocket *first = served.server.client();
        served.server.closeClient();
        QTRY_COMPARE(served.rig.hub().title(), QStringLiteral("Lose connect.."));
        QVERIFY(served.rig.settled());
        // The banner is looked up inside the location screen, so one shown elsewhere would not
        // count.
        QQuickItem *banner = inside(served.rig.find(QStringLiteral("locationScreen")), QStringLiteral("linkBanner"));
        QVERIFY(banner);
        QVERIFY(banner->height() > 0);
        QVERIFY(value->opacity() < 1);

        // A press now says that nothing was sent.
        QVERIFY(!served.rig.find(QStringLiteral("notSentNotice")));
        // Counted on the server's side just before the tap, so that messages from the connection's
        // start don't matter.
        const qsizetype sent = served.server.messages().size();
        QVERIFY(served.rig.tap(toggle));
        QVERIFY(served.rig.find(QStringLiteral("notSentNotice")));
        QCOMPARE(served.server.messages().size(), sent);
        // The toggle keeps its last known state: since nothing was sent, showing "off" would be
        // wrong.
        QVERIFY(toggle->property("checked").toBool());

        // The retry runs on the rig's own clock, so moving that clock forward stands in for real
        // waiting.
        served.rig.clock().advance(MainView::LostConnectionDelay);
        // The client must exist and differ from the first; either check alone could pass while the
        // old socket is still being dropped.
        QTRY_VERIFY(served.server.client() && served.server.client() != first);
        served.server.send("5=1^");
        QTRY_VERIFY(!banner->isVisible());
        // The banner goes once the link works again, but the value stays dimmed. A restored link
        // says nothing about what the device did in the meantime.
        QVERIFY(value->opacity() < 1);
        // The status repeats the old value on purpose: hearing from the device is what ends the
        // dimming, not a change of state.
        served.sendStatus(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("255"));
        QTRY_COMPARE(value->opacity(), 1.0);
    }

    void switchWaitsForItsFirstStatus()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(Den));
        QQuickItem *tile = served.rig.find(QStringLiteral("switchTile"));
        QQuickItem *toggle = inside(tile, QStringLiteral("TG"));
        QVERIFY(!toggle->isEnabled());
        // An ellipsis stands in place of On or Off while the state is unknown.
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("…"));

        // Connecting may already have logged messages, so the test compares with this count and
        // not with zero.
        const int sent = sentLines();
        QVERIFY(served.rig.tap(toggle));
        QCOMPARE(sentLines(), sent);
        QVERIFY(!toggle->property("checked").toBool());

        served.sendStatus(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("255"));
        // Checked and enabled both follow from the same status, so waiting for the first is enough
        // to test the second at once.
        QTRY_VERIFY(toggle->property("checked").toBool());
        QVERIFY(toggle->isEnabled());
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("On"));
    }

    void dimmerSendsTheLevelWhenLetGo()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(Den));
        QQuickItem *slider = served.rig.find(QStringLiteral("SC"));
        QQuickItem *value = served.rig.find(QStringLiteral("SCV"));
        QVERIFY(!slider->isEnabled());

        // The server's level runs one below the shown percentage, so 49 appears as 50 on the label
        // and the slider. Zero is the exception and shows as 0.
        served.sendStatus(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("49"));
        QTRY_COMPARE(value->property("text").toString(), QStringLiteral("50"));
        QCOMPARE(slider->property("value").toReal(), 50.0);
        QVERIFY(slider->isEnabled());

        QVERIFY(served.rig.tap(slider));
        // Undoes the offset of one: a slider left at 50 has to send 49.
        const int level = qRound(slider->property("value").toReal()) - 1;
        QVERIFY(served.received(QStringLiteral("1=2,200000=1,10000=%1").arg(level)));
    }

    // A finger that starts on the slider and scrolls the screen sets nothing;
    // one that moves along it and lets go sets the level.
    void dimmerTouch_data()
    {
        // The start is a share of the slider's width, so the rows don't depend on the window's
        // size. The movement is in pixels, and negative y is upwards.
        QTest::addColumn<qreal>("startAt"); // along the slider, 0 to 1
        QTest::addColumn<QPoint>("movedBy");
        QTest::addColumn<bool>("sends");
        QTest::newRow("swipe from the thumb") << 0.5 << QPoint(0, -96) << false;
        QTest::newRow("swipe from the end") << 0.05 << QPoint(0, -96) << false;
        QTest::newRow("drag along") << 0.5 << QPoint(60, 0) << true;
    }

    void dimmerTouch()
    {
        QFETCH(qreal, startAt);
        QFETCH(QPoint, movedBy);
        QFETCH(bool, sends);
        // Short enough for the screen to scroll.
        ServedRig served(HouseXml, {400, 300});
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(Den));
        QQuickItem *slider = served.rig.find(QStringLiteral("SC"));
        QQuickItem *value = served.rig.find(QStringLiteral("SCV"));
        // The two statuses set up a telling state: 49 puts the slider at 50, and 0 then turns the
        // lamp off while the slider keeps its place. A swipe that wrongly set a level would change
        // the label from 0.
        served.sendStatus(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("49"));
        served.sendStatus(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"));
        QTRY_VERIFY(slider->isEnabled());
        // The label starts at 0 until told otherwise is not assumed here; the wait makes sure that
        // the second status has been handled before the finger goes down.
        QTRY_COMPARE(value->property("text").toString(), QStringLiteral("0"));

        // One touch device serves all rows, since being static it is created the first time only.
        static QPointingDevice *finger = QTest::createTouchDevice();
        // On a slider 200 pixels wide, a start of 0.05 lies 10 pixels from its left end, at half
        // its height.
        const QPoint from = slider->mapToScene(QPointF(slider->width() * startAt, slider->height() / 2)).toPoint();
        // The temporary event sequence is sent when it is destroyed at the end of the statement,
        // so press, moves and release arrive as separate events.
        QTest::touchEvent(served.rig.window(), finger).press(0, from);
        // Small steps let the screen and the slider decide who takes the finger, as one big jump
        // would not. A swipe of 96 pixels goes up 8 at a time, a drag of 60 goes right 5 at a
        // time.
        for (int step = 1; step <= 12; ++step)
            QTest::touchEvent(served.rig.window(), finger).move(0, from + movedBy * step / 12);
        QTest::touchEvent(served.rig.window(), finger).release(0, from + movedBy);
        QVERIFY(served.rig.settled());

        // The level is left off, so in the swipe rows a message with any level at all counts as
        // sent.
        const QString sent = QStringLiteral("1=2,200000=1,10000=");
        if (sends) {
            const int level = qRound(slider->property("value").toReal()) - 1;
            // The drag starts at the middle and goes right, so it has to end above where it began.
            QVERIFY(level > 50);
            QVERIFY(served.received(sent + QString::number(level)));
        } else {
            QVERIFY(served.sentSoFar().filter(sent).isEmpty());
            QCOMPARE(value->property("text").toString(), QStringLiteral("0"));
            // The slider itself must not have moved either, even though the finger started on it.
            QCOMPARE(slider->property("value").toReal(), 50.0);
        }
    }

    void openCloseAndGarageDoorSayWhatTheyAre()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(Den));
        QQuickItem *valve = inside(served.rig.find(QStringLiteral("openCloseTile")), QStringLiteral("TG"));
        QQuickItem *door = inside(served.rig.find(QStringLiteral("garageDoorTile")), QStringLiteral("TG"));

        // For the valve 255 means Closed and 0 means Open, so the tap below has to send 0.
        served.sendStatus(QStringLiteral("400"), QStringLiteral("4"), QStringLiteral("255"));
        // The garage door is told its state by a type 1 status with value 1, while the command it
        // sends carries type 500.
        served.sendStatus(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"));
        QTRY_COMPARE(valve->property("text").toString(), QStringLiteral("Closed"));
        QTRY_COMPARE(door->property("text").toString(), QStringLiteral("Yes"));

        QVERIFY(served.rig.tap(valve));
        QVERIFY(served.received(QStringLiteral("1=400,200000=4,10000=0")));
        // The test answers neither command with a status, so both texts have to change on the tap
        // alone.
        QCOMPARE(valve->property("text").toString(), QStringLiteral("Open"));
        QVERIFY(served.rig.tap(door));
        QVERIFY(served.received(QStringLiteral("1=500,200000=5,10000=0")));
        QCOMPARE(door->property("text").toString(), QStringLiteral("No"));
    }

    void eventTileLooksPressedAndFiresWhenReleased()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(Den));
        QQuickItem *tile = served.rig.find(QStringLiteral("eventTile"));
        QVERIFY(tile);
        // R1 is found while the tile is at rest and R2 while it is held down. Both are checked
        // each time, so that the two never show together.
        QVERIFY(inside(tile, QStringLiteral("R1")));
        QVERIFY(!inside(tile, QStringLiteral("R2")));

        // Mouse events go to the window, so the tile's centre has to be given in scene
        // coordinates.
        const QPoint centre = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint();
        // Press and release are sent apart, not as one tap, so that the test can look at the tile
        // in between.
        QTest::mousePress(served.rig.window(), Qt::LeftButton, Qt::NoModifier, centre);
        QTRY_VERIFY(inside(tile, QStringLiteral("R2")));
        QVERIFY(!inside(tile, QStringLiteral("R1")));
        // Nothing may go out while the button is held; the event fires on release.
        QVERIFY(!served.server.messages().contains(QStringLiteral("1=2000,200000=3,10000=0")));

        QTest::mouseRelease(served.rig.window(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(served.received(QStringLiteral("1=2000,200000=3,10000=0")));
        QTRY_VERIFY(inside(tile, QStringLiteral("R1")));
        QVERIFY(!inside(tile, QStringLiteral("R2")));
    }

    void deviceWithoutAControlGetsNoTile()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(Den));
        // Six devices, the sensor among them, which has no control.
        QCOMPARE(served.rig.findAll(QStringLiteral("Header")).size(), 4);
        // Event tiles have no header of their own. Four headers and one event tile make five tiles
        // for six devices, so the sensor got none.
        QCOMPARE(served.rig.findAll(QStringLiteral("eventTile")).size(), 1);
    }

    void locationWithoutControlsSaysSo()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        // The Attic's one device is of type 101, which gets no tile on this screen.
        QVERIFY(served.rig.openLocation(QStringLiteral("Attic")));
        QVERIFY(served.rig.find(QStringLiteral("emptyState")));
        QCOMPARE(served.rig.find(QStringLiteral("screenTitle"))->property("text").toString(), QStringLiteral("Attic"));
    }

    void backLabelClosesTheScreen()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.openLocation(QStringLiteral("Living Room")));
        QCOMPARE(rig.hub().screens()->depth(), 1);

        // The page slides out after the core has dropped its controls.
        QVERIFY(rig.tap(rig.find(QStringLiteral("backLabel"))));
        // The screen leaves the stack at once, but its page is still visible while it slides out,
        // so only the check below has to wait.
        QCOMPARE(rig.hub().screens()->depth(), 0);
        QTRY_VERIFY(!rig.find(QStringLiteral("locationScreen")));
    }

    void keyboardGoesThroughTheRoomInReadingOrder()
    {
        // Short enough for the tiles to scroll.
        ServedRig served(porch(), {400, 500});
        QVERIFY(openPorch(served));
        UiRig &rig = served.rig;
        // The ring is looked up from the window, as it is one item that follows the focus and not
        // a part of each tile.
        QQuickItem *ring = rig.window()->findChild<QQuickItem *>(QStringLiteral("focusRing"));
        // Measured once, because the grid itself stays put while the tiles move inside it.
        const QRectF grid = onScene(rig.find(QStringLiteral("LocationGrid")));
        // Reading order is the order of the device list, so this list has to match porch().
        QStringList tiles {QStringLiteral("Lamp"), QStringLiteral("Ceiling"), QStringLiteral("Movie Night")};
        for (int light = 1; light <= 12; ++light)
            tiles << QStringLiteral("Light %1").arg(light);

        // Zero steps puts the focus on the back control, the known start of the chain.
        QQuickItem *focused = tabbedTo(rig, 0);
        QVERIFY(isInside(focused, QStringLiteral("backLabel")));
        for (const QString &tile : std::as_const(tiles)) {
            focused = afterKey(rig, Qt::Key_Tab);
            QVERIFY2(spokenName(focused).startsWith(tile),
                     qPrintable(spokenName(focused) + QStringLiteral(" for ") + tile));
            // The keyboard focus must be visible at each stop, and the ring must enclose the whole
            // item.
            QVERIFY(ring->isVisible());
            // The ring follows at the next frame, which a slow build may not have drawn yet.
            QTRY_VERIFY2(onScene(ring).contains(onScene(focused)), qPrintable(tile));
            // A tile that was out of view has to be scrolled in completely when it gets the focus,
            // not just in part.
            QVERIFY2(grid.contains(onScene(focused)), qPrintable(tile));
        }
        // The panel's controls come next, then the chain starts again.
        focused = afterKey(rig, Qt::Key_Tab);
        QVERIFY(isInside(focused, QStringLiteral("irrigationPanel")));
        QQuickItem *firstInPanel = focused;
        // The first stop was reached above, so the count begins at one. The way back uses it to
        // know how many steps the panel takes.
        int panelStops = 1;
        // The loop ends at the first item outside the panel. The limit of 40 turns a panel that
        // never lets the focus go into a failure instead of an endless run.
        while (isInside(focused = afterKey(rig, Qt::Key_Tab), QStringLiteral("irrigationPanel")))
            QVERIFY(++panelStops < 40);
        QVERIFY(isInside(focused, QStringLiteral("backLabel")));

        // Backwards, the same way round.
        QVERIFY(isInside(afterKey(rig, Qt::Key_Backtab), QStringLiteral("irrigationPanel")));
        // The step above already entered the panel at its last stop, so one step fewer than the
        // count leads to the first: with five stops, four more.
        for (int stop = 1; stop < panelStops; ++stop)
            focused = afterKey(rig, Qt::Key_Backtab);
        QCOMPARE(focused, firstInPanel);
        // The index is signed, so it can drop to -1 and end the loop after the first tile.
        for (qsizetype tile = tiles.size() - 1; tile >= 0; --tile) {
            focused = afterKey(rig, Qt::Key_Backtab);
            QVERIFY2(spokenName(focused).startsWith(tiles[tile]), qPrintable(spokenName(focused)));
            QVERIFY(grid.contains(onScene(focused)));
        }
        QVERIFY(isInside(afterKey(rig, Qt::Key_Backtab), QStringLiteral("backLabel")));
    }

    void keyActsOnTheFocusedTile_data()
    {
        QTest::addColumn<int>("key");
        // One tab reaches the Lamp, a switch, and three reach Movie Night, an event.
        QTest::addColumn<int>("tabs"); // from the back control
        QTest::addColumn<QString>("sent");
        // openPorch() leaves the Lamp off, so acting on it asks for 255. The event rows always
        // expect 0, as an event has no state to flip.
        QTest::newRow("Space on a switch") << int(Qt::Key_Space) << 1 << "1=1,200000=2,10000=255";
        QTest::newRow("Enter on a switch") << int(Qt::Key_Return) << 1 << "1=1,200000=2,10000=255";
        QTest::newRow("Space on an event") << int(Qt::Key_Space) << 3 << "1=2000,200000=3,10000=0";
        QTest::newRow("Enter on an event") << int(Qt::Key_Return) << 3 << "1=2000,200000=3,10000=0";
    }

    void keyActsOnTheFocusedTile()
    {
        QFETCH(int, key);
        QFETCH(int, tabs);
        QFETCH(QString, sent);
        ServedRig served(porch());
        QVERIFY(openPorch(served));
        QVERIFY(tabbedTo(served.rig, tabs));
        // Makes sure the message wasn't there before the key press, or the check at the end would
        // prove nothing.
        QVERIFY(served.sentSoFar().filter(sent).isEmpty());

        QTest::keyClick(served.rig.window(), Qt::Key(key));
        QVERIFY(served.received(sent));
    }

    // Only the rows in view have tiles; one that scrolls away and back shows
    // what its device said meanwhile.
    void tilesComeAndGoWithTheirDevicesState()
    {
        // Far more switches than a window can show, so that most of them have no tile at first.
        ServedRig served(manyLights(300));
        QVERIFY(served.start());
        QVERIFY(served.rig.openLocation(QStringLiteral("Hall")));
        UiRig &rig = served.rig;
        // Finds a tile by its header and gives null when the device has none at the moment. The
        // whole name is compared, so "Light 1" is not mistaken for "Light 10".
        auto tileOf = [&rig](const QString &name) -> QQuickItem * {
            for (QQuickItem *tile : rig.findAll(QStringLiteral("switchTile"))) {
                if (textOf(inside(tile, QStringLiteral("Header"))) == name)
                    return tile;
            }
            return nullptr;
        };
        // The limit is loose on purpose: how many tiles exist depends on the window and on how
        // many the grid keeps ready, but it must be well below 300.
        QVERIFY(rig.findAll(QStringLiteral("switchTile")).size() < 60);
        served.sendStatus(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
        QTRY_COMPARE(textOf(inside(tileOf(QStringLiteral("Light 1")), QStringLiteral("TG"))), QStringLiteral("Off"));

        QObject *grid = rig.find(QStringLiteral("LocationGrid"));
        // The grid's QML method has no C++ declaration to call here, so it is invoked by name; the
        // result is false if there is no such method.
        QVERIFY(QMetaObject::invokeMethod(grid, "positionViewAtEnd"));
        QVERIFY(rig.settled());
        QVERIFY(!tileOf(QStringLiteral("Light 1")));
        QVERIFY(tileOf(QStringLiteral("Light 300")));
        QVERIFY(rig.findAll(QStringLiteral("switchTile")).size() < 60);
        // Light 1 has no tile now, so this status can only be kept with the device itself.
        served.sendStatus(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("255"));
        // Lets the status be handled while the tile is still away, before the grid goes back to
        // the top.
        QVERIFY(served.rig.settled());

        QVERIFY(QMetaObject::invokeMethod(grid, "positionViewAtBeginning"));
        QVERIFY(rig.settled());
        // Looked up again because the tile from before the scrolling may no longer exist.
        QQuickItem *lamp = inside(tileOf(QStringLiteral("Light 1")), QStringLiteral("TG"));
        QVERIFY(lamp);
        QTRY_COMPARE(textOf(lamp), QStringLiteral("On"));
        QVERIFY(lamp->property("checked").toBool());
        // A device that never answered still waits.
        QQuickItem *silent = inside(tileOf(QStringLiteral("Light 2")), QStringLiteral("TG"));
        QCOMPARE(textOf(silent), QStringLiteral("…"));
        QVERIFY(!silent->isEnabled());
    }

    void switchedLampComesBackFromTheSimulatedHouse()
    {
        // Statuses come from the simulated house here, so the test checks the whole round trip and
        // not only the message sent.
        SimulatedRig simulated;
        QVERIFY(simulated.start());
        QVERIFY(simulated.rig.openLocation(QStringLiteral("Living Room")));
        QList<QQuickItem *> switches = simulated.rig.findAll(QStringLiteral("switchTile"));
        QCOMPARE(switches.size(), 2);
        // The header check below confirms that the first switch is the floor lamp, which the house
        // knows as device 2.
        QQuickItem *lamp = inside(switches.first(), QStringLiteral("TG"));
        QCOMPARE(inside(switches.first(), QStringLiteral("Header"))->property("text").toString(),
                 QStringLiteral("Floor Lamp"));

        // One status request every 600 ms, the lamp's among the opening ones.
        for (int turn = 0; turn < 5; ++turn)
            simulated.rig.clock().advance(600);
        // Five turns of 600 ms make 3000 ms on the rig's clock, enough for the lamp's first status
        // to be asked for. Its value of 0 means that the lamp starts off.
        QVERIFY(simulated.statusArrives(QStringLiteral("2"), 0));
        QTRY_VERIFY(lamp->isEnabled());
        QVERIFY(!lamp->property("checked").toBool());

        QVERIFY(simulated.rig.tap(lamp));
        // Here the 255 comes back as a status from the house, which shows that it took the
        // command.
        QVERIFY(simulated.statusArrives(QStringLiteral("2"), 255));
        QVERIFY(lamp->property("checked").toBool());
        QCOMPARE(lamp->property("text").toString(), QStringLiteral("On"));
    }
};

QTEST_MAIN(LocationScreenUiTest)
#include "LocationScreenUiTest.moc"
