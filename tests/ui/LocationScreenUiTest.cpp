#include "HouseFile.h"
#include "HouseState.h"
#include "LoopbackServer.h"
#include "SimServer.h"
#include "UiRig.h"
#include "log/Logger.h"
#include "settings/LocalStorage.h"
#include "text/Base64.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using namespace dalvo;
using dalvo::test::LoopbackServer;
using dalvo::test::UiRig;

namespace {

const QString Den = QStringLiteral("Den");

const QString HouseXml = QStringLiteral(
    "<Devices>"
    "<Device><ID>1</ID><LOCATION>Den</LOCATION><TYPE>2</TYPE><NAME>Ceiling</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>2</ID><LOCATION>Den</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>3</ID><LOCATION>Den</LOCATION><TYPE>2000</TYPE><NAME>Movie Night</NAME><GN>Ground</GN><GID>3</GID>"
    "</Device>"
    "<Device><ID>4</ID><LOCATION>Den</LOCATION><TYPE>400</TYPE><NAME>Valve</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>5</ID><LOCATION>Den</LOCATION><TYPE>500</TYPE><NAME>Door</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>6</ID><LOCATION>Den</LOCATION><TYPE>7</TYPE><NAME>Sensor</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>9</ID><LOCATION>Attic</LOCATION><TYPE>101</TYPE><NAME>Heat</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "</Devices>");

int sentLines()
{
    int count = 0;
    for (const QString &entry : Logger::CommLog())
        count += entry.contains(QLatin1String("Send ")) ? 1 : 0;
    return count;
}

void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

// The visible item with this objectName inside a tile.
QQuickItem *inside(QQuickItem *tile, const QString &objectName)
{
    QList<QQuickItem *> found;
    collect(tile, objectName, found);
    return found.value(0);
}

// Opens the location and waits for the stack to finish sliding it in: a tap
// during a transition is swallowed.
[[nodiscard]] bool openLocation(UiRig &rig, const QString &location)
{
    rig.hub().openLocation(location);
    rig.settle();
    return QTest::qWaitFor([&] { return !rig.find(QStringLiteral("screenStack"))->property("busy").toBool(); }, 5000);
}

// The client against a loopback server that plays the log-on and the house.
struct ServedRig
{
    [[nodiscard]] bool start()
    {
        rig.storage().WriteSetting(QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        rig.storage().WriteSetting(QStringLiteral("Port"), QString::number(server.port()));
        rig.storage().WriteSetting(QStringLiteral("Password"), QStringLiteral("pw"));
        if (!rig.start() || !server.waitForClient())
            return false;
        server.send("5=1^");
        if (!QTest::qWaitFor([this] { return !server.messages().isEmpty(); }, 5000))
            return false;
        server.send(QStringLiteral("4=Elm Street,10025,%1^").arg(Base64::Encode(HouseXml)).toUtf8());
        return QTest::qWaitFor([this] { return rig.hub().title() == QLatin1String("Elm Street"); }, 5000);
    }

    [[nodiscard]] bool received(const QString &message)
    {
        return QTest::qWaitFor([&] { return server.messages().contains(message); }, 5000);
    }

    void sendStatus(const QString &type, const QString &id, const QString &status)
    {
        server.send(QStringLiteral("1=%1,200000=%2,10001=%3^").arg(type, id, status).toUtf8());
    }

    LoopbackServer server;
    UiRig rig;
};

// The client against the simulated house on loopback, in process.
struct SimulatedRig
{
    SimulatedRig()
        : house(*sim::HouseFile::readFile(sim::HouseFile::DefaultPath, nullptr), houseClock, {})
        , server(house, settings())
    {
    }

    static sim::SessionSettings settings()
    {
        sim::SessionSettings settings;
        settings.password = QStringLiteral("pw");
        return settings;
    }

    [[nodiscard]] bool start()
    {
        if (!server.listen(0))
            return false;
        rig.storage().WriteSetting(QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        rig.storage().WriteSetting(QStringLiteral("Port"), QString::number(server.port()));
        rig.storage().WriteSetting(QStringLiteral("Password"), QStringLiteral("pw"));
        QObject::connect(&rig.hub(), &MainView::statusChange,
                         [this](const StatusChangeEventArgs &event) { statuses << event; });
        return rig.start()
            && QTest::qWaitFor([this] { return rig.hub().title() == QLatin1String("Simulated House"); }, 5000);
    }

    // Whether a status for the device has come back from the house.
    [[nodiscard]] bool statusArrives(const QString &id, qint32 status)
    {
        return QTest::qWaitFor(
            [&] {
                return std::any_of(statuses.cbegin(), statuses.cend(), [&](const StatusChangeEventArgs &event) {
                    return event.Identification() == id && event.DStatus() && event.DStatus()->m_status == status;
                });
            },
            5000);
    }

    test::ManualClock houseClock;
    sim::HouseState house;
    sim::SimServer server;
    UiRig rig;
    QList<StatusChangeEventArgs> statuses;
};

} // namespace

class LocationScreenUiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        Logger::clear();
        // Faces that read a control the core has dropped say so here.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("/location/")));
    }

    void demoLocationShowsOneFacePerDevice()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QVERIFY(openLocation(rig, QStringLiteral("Living Room")));

        QVERIFY(rig.find(QStringLiteral("locationScreen")));
        QCOMPARE(rig.find(QStringLiteral("screenTitle"))->property("text").toString(), QStringLiteral("Living Room"));
        QCOMPARE(rig.findAll(QStringLiteral("dimmerTile")).size(), 1);
        QCOMPARE(rig.findAll(QStringLiteral("switchTile")).size(), 2);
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
        QVERIFY(openLocation(rig, QStringLiteral("Living Room")));
        QQuickItem *toggle = inside(rig.find(QStringLiteral("switchTile")), QStringLiteral("TG"));
        QVERIFY(toggle);
        QVERIFY(toggle->property("checked").toBool());

        QVERIFY(rig.tap(toggle));
        QVERIFY(!toggle->property("checked").toBool());
        QCOMPARE(sentLines(), 0);
    }

    void demoDimmerShowsWhereItWasMoved()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QVERIFY(openLocation(rig, QStringLiteral("Living Room")));
        QQuickItem *slider = rig.find(QStringLiteral("SC"));
        QVERIFY(slider);

        QVERIFY(rig.tap(slider));
        const int shown = qRound(slider->property("value").toReal());
        QVERIFY(shown > 30 && shown < 70);
        QCOMPARE(rig.find(QStringLiteral("SCV"))->property("text").toString(), QString::number(shown));
        QCOMPARE(sentLines(), 0);
    }

    void switchTapSendsTheOtherStateToTheServer()
    {
        ServedRig served;
        QVERIFY(served.start());
        QVERIFY(openLocation(served.rig, Den));
        QQuickItem *toggle = inside(served.rig.find(QStringLiteral("switchTile")), QStringLiteral("TG"));
        QVERIFY(toggle);

        served.sendStatus(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
        QTRY_VERIFY(toggle->isEnabled());
        QVERIFY(!toggle->property("checked").toBool());
        QVERIFY(served.rig.tap(toggle));
        QVERIFY(served.received(QStringLiteral("1=1,200000=2,10000=255")));
        QVERIFY(toggle->property("checked").toBool());
    }

    void switchWaitsForItsFirstStatus()
    {
        ServedRig served;
        QVERIFY(served.start());
        QVERIFY(openLocation(served.rig, Den));
        QQuickItem *tile = served.rig.find(QStringLiteral("switchTile"));
        QQuickItem *toggle = inside(tile, QStringLiteral("TG"));
        QVERIFY(!toggle->isEnabled());
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("…"));

        const int sent = sentLines();
        QVERIFY(served.rig.tap(toggle));
        QCOMPARE(sentLines(), sent);
        QVERIFY(!toggle->property("checked").toBool());

        served.sendStatus(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("255"));
        QTRY_VERIFY(toggle->property("checked").toBool());
        QVERIFY(toggle->isEnabled());
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("On"));
    }

    void dimmerSendsTheLevelWhenLetGo()
    {
        ServedRig served;
        QVERIFY(served.start());
        QVERIFY(openLocation(served.rig, Den));
        QQuickItem *slider = served.rig.find(QStringLiteral("SC"));
        QQuickItem *value = served.rig.find(QStringLiteral("SCV"));
        QVERIFY(!slider->isEnabled());

        served.sendStatus(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("49"));
        QTRY_COMPARE(value->property("text").toString(), QStringLiteral("50"));
        QCOMPARE(slider->property("value").toReal(), 50.0);
        QVERIFY(slider->isEnabled());

        QVERIFY(served.rig.tap(slider));
        const int level = qRound(slider->property("value").toReal()) - 1;
        QVERIFY(served.received(QStringLiteral("1=2,200000=1,10000=%1").arg(level)));
    }

    void openCloseAndGarageDoorSayWhatTheyAre()
    {
        ServedRig served;
        QVERIFY(served.start());
        QVERIFY(openLocation(served.rig, Den));
        QQuickItem *valve = inside(served.rig.find(QStringLiteral("openCloseTile")), QStringLiteral("TG"));
        QQuickItem *door = inside(served.rig.find(QStringLiteral("garageDoorTile")), QStringLiteral("TG"));

        served.sendStatus(QStringLiteral("400"), QStringLiteral("4"), QStringLiteral("255"));
        served.sendStatus(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"));
        QTRY_COMPARE(valve->property("text").toString(), QStringLiteral("Closed"));
        QTRY_COMPARE(door->property("text").toString(), QStringLiteral("Yes"));

        QVERIFY(served.rig.tap(valve));
        QVERIFY(served.received(QStringLiteral("1=400,200000=4,10000=0")));
        QCOMPARE(valve->property("text").toString(), QStringLiteral("Open"));
        QVERIFY(served.rig.tap(door));
        QVERIFY(served.received(QStringLiteral("1=500,200000=5,10000=0")));
        QCOMPARE(door->property("text").toString(), QStringLiteral("No"));
    }

    void eventTileLooksPressedAndFiresWhenReleased()
    {
        ServedRig served;
        QVERIFY(served.start());
        QVERIFY(openLocation(served.rig, Den));
        QQuickItem *tile = served.rig.find(QStringLiteral("eventTile"));
        QVERIFY(tile);
        QVERIFY(inside(tile, QStringLiteral("R1")));
        QVERIFY(!inside(tile, QStringLiteral("R2")));

        const QPoint centre = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint();
        QTest::mousePress(served.rig.window(), Qt::LeftButton, Qt::NoModifier, centre);
        QTRY_VERIFY(inside(tile, QStringLiteral("R2")));
        QVERIFY(!inside(tile, QStringLiteral("R1")));
        QVERIFY(!served.server.messages().contains(QStringLiteral("1=2000,200000=3,10000=0")));

        QTest::mouseRelease(served.rig.window(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(served.received(QStringLiteral("1=2000,200000=3,10000=0")));
        QTRY_VERIFY(inside(tile, QStringLiteral("R1")));
        QVERIFY(!inside(tile, QStringLiteral("R2")));
    }

    void deviceWithoutAControlGetsNoTile()
    {
        ServedRig served;
        QVERIFY(served.start());
        QVERIFY(openLocation(served.rig, Den));
        // Six devices, the sensor among them, which has no control.
        QCOMPARE(served.rig.findAll(QStringLiteral("Header")).size(), 4);
        QCOMPARE(served.rig.findAll(QStringLiteral("eventTile")).size(), 1);
    }

    void locationWithoutControlsSaysSo()
    {
        ServedRig served;
        QVERIFY(served.start());
        QVERIFY(openLocation(served.rig, QStringLiteral("Attic")));
        QVERIFY(served.rig.find(QStringLiteral("emptyState")));
        QCOMPARE(served.rig.find(QStringLiteral("screenTitle"))->property("text").toString(), QStringLiteral("Attic"));
    }

    void backLabelClosesTheScreen()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QVERIFY(openLocation(rig, QStringLiteral("Living Room")));
        QCOMPARE(rig.hub().screens()->depth(), 1);

        // The page slides out after the core has dropped its controls.
        QVERIFY(rig.tap(rig.find(QStringLiteral("backLabel"))));
        QCOMPARE(rig.hub().screens()->depth(), 0);
        QTRY_VERIFY(!rig.find(QStringLiteral("locationScreen")));
    }

    void switchedLampComesBackFromTheSimulatedHouse()
    {
        SimulatedRig simulated;
        QVERIFY(simulated.start());
        QVERIFY(openLocation(simulated.rig, QStringLiteral("Living Room")));
        QList<QQuickItem *> switches = simulated.rig.findAll(QStringLiteral("switchTile"));
        QCOMPARE(switches.size(), 2);
        QQuickItem *lamp = inside(switches.first(), QStringLiteral("TG"));
        QCOMPARE(inside(switches.first(), QStringLiteral("Header"))->property("text").toString(),
                 QStringLiteral("Floor Lamp"));

        // One status request every 600 ms, the lamp's among the opening ones.
        for (int turn = 0; turn < 5; ++turn)
            simulated.rig.clock().advance(600);
        QVERIFY(simulated.statusArrives(QStringLiteral("2"), 0));
        QTRY_VERIFY(lamp->isEnabled());
        QVERIFY(!lamp->property("checked").toBool());

        QVERIFY(simulated.rig.tap(lamp));
        QVERIFY(simulated.statusArrives(QStringLiteral("2"), 255));
        QVERIFY(lamp->property("checked").toBool());
        QCOMPARE(lamp->property("text").toString(), QStringLiteral("On"));
    }
};

QTEST_MAIN(LocationScreenUiTest)
#include "LocationScreenUiTest.moc"
