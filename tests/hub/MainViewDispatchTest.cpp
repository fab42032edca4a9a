#include "HubRig.h"
#include "irrigation/IrrigationController.h"
#include "log/Logger.h"
#include "text/Base64.h"
#include "thermostat/Thermostat.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using dalvo::test::LoopbackServer;

namespace {

// A house with a switch (1), an open/close device (2) and two cameras, all in group 3. The cameras
// are listed last and known by their C values, camA and camB, which is how messages and requests
// name them. Loading this house with a link up produces 34 camera requests, 17 for each camera,
// and several tests below count on that number and on camB coming after camA.
const QString CameraHouse = QStringLiteral(
    "<Devices>"
    "<Device><ID>1</ID><LOCATION>Hall</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>2</ID><LOCATION>Hall</LOCATION><TYPE>400</TYPE><NAME>Valve</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>50</ID><LOCATION>Yard</LOCATION><TYPE>600</TYPE><NAME>Gate</NAME><C>camA</C><GN>Ground</GN>"
    "<GID>3</GID></Device>"
    "<Device><ID>51</ID><LOCATION>Yard</LOCATION><TYPE>600</TYPE><NAME>Drive</NAME><C>camB</C><GN>Ground</GN>"
    "<GID>3</GID></Device>"
    "</Devices>");

// A rig that records the status events of its hub, so that a test can compare them once the
// message has been handled.
struct Hub : test::HubRig
{
    Hub()
    {
        // Both signals append to one list, so the order of events is kept across the two kinds and
        // an event sent by the wrong signal would still be seen and fail on its Kind.
        QObject::connect(&hub, &MainView::statusChange,
                         [this](const StatusChangeEventArgs &event) { events << event; });
        QObject::connect(&hub, &MainView::thermostatStatusChange,
                         [this](const StatusChangeEventArgs &event) { events << event; });
    }

    QList<StatusChangeEventArgs> events;
};

} // namespace

class MainViewDispatchTest : public QObject
{
    Q_OBJECT

private slots:
    // Test mode moves the standard paths to separate test directories, so a run does not read or
    // overwrite the settings of the user who starts it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Log entries would otherwise survive from one test to the next and spoil the checks that look
    // at the last entry or count matches.
    void init() { Logger::clear(); }

    // Each row gives a message and the events expected from it. An id item (200000) and the item
    // right after it form a pair, and an event needs 10001 in that second place.
    void deviceStatuses_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<int>>("statuses"); // -1: no record
        QTest::newRow("two pairs in order")
            << "1=1,200000=1,10001=255,200000=2,10001=0" << QStringList {"1", "2"} << QList<int> {255, 0};
        // The item after 200000=1 is taken as its partner even though it is another id. Id 2 is
        // thereby used up, the 10001=255 that follows belongs to nobody, and neither device gets
        // an event.
        QTest::newRow("partner used up by a second id")
            << "1=1,200000=1,200000=2,10001=255" << QStringList {} << QList<int> {};
        QTest::newRow("dimmer answer") << "1=2,200000=1,10001=40" << QStringList {"1"} << QList<int> {40};
        QTest::newRow("open/close answer") << "1=400,200000=2,10001=255" << QStringList {"2"} << QList<int> {255};
        // The answer has the same shape as the ones above, yet type 3 yields no event: the type in
        // the first item decides whether the pairs are read at all.
        QTest::newRow("type 3 answers are not read") << "1=3,200000=1,10001=255" << QStringList {} << QList<int> {};
        // An id missing from the device list still raises an event, but one without a record.
        // Listeners therefore have to test DStatus() before using it.
        QTest::newRow("device not in the list") << "1=1,200000=99,10001=1" << QStringList {"99"} << QList<int> {-1};
        // Items outside a pair are skipped without ending the reading. 7=x comes before the id,
        // and the second 10001=3 comes after a finished pair, so the status stays 9.
        QTest::newRow("stray items passed over")
            << "1=1,7=x,200000=1,10001=9,10001=3" << QStringList {"1"} << QList<int> {9};
        QTest::newRow("other kinds ignored") << "2=1,200000=1,10001=255" << QStringList {} << QList<int> {};
    }

    void deviceStatuses()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, ids);
        QFETCH(QList<int>, statuses);
        Hub rig;
        // The list has to be loaded first, because the events carry records looked up in it.
        rig.hub.LoadDeviceXml(CameraHouse);
        rig.hub.ProcessServerMessage(message);

        QStringList seenIds;
        QList<int> seenStatuses;
        for (const StatusChangeEventArgs &event : rig.events) {
            QCOMPARE(event.Kind(), StatusChangeEventArgs::Status_Change);
            seenIds << event.Identification();
            // -1 stands for a missing record, which keeps both lists the same length and lets one
            // comparison cover this case too.
            seenStatuses << (event.DStatus() ? event.DStatus()->m_status : -1);
        }
        QCOMPARE(seenIds, ids);
        QCOMPARE(seenStatuses, statuses);
        // The event must hand out the very record kept by the device manager, not an equal copy,
        // so that a listener and the device list agree on the state.
        for (const StatusChangeEventArgs &event : rig.events) {
            if (event.DStatus())
                QCOMPARE(event.DStatus(), rig.hub.DManager()->GetDevice(event.Identification()));
        }
    }

    void oneThermostatPerMessage()
    {
        Hub rig;
        // Two ids are in the message but only the first makes an event. The items behind the
        // second id are read into thermostat 9 as well, so its temperature is first 70.5 and then
        // overwritten with 60.
        rig.hub.ProcessServerMessage(
            QStringLiteral("1=101,200000=9,10001=2,10002=70.5,10004=1,200000=10,10001=2,10002=60"));
        QCOMPARE(rig.events.size(), 1);
        const StatusChangeEventArgs &event = rig.events.first();
        QCOMPARE(event.Kind(), StatusChangeEventArgs::Thermostat_Status_Change);
        QCOMPARE(event.Identification(), QStringLiteral("9"));
        QVERIFY(event.DStatus()->DThermostat());
        // Everything after the status item belongs to this thermostat's record.
        QCOMPARE(event.DStatus()->DThermostat()->Temp(), 60.0);
        QCOMPARE(event.DStatus()->DThermostat()->ThermostatMode(), std::optional<QString>(QStringLiteral("1")));
        QVERIFY(Logger::CommLog().last().endsWith(QLatin1String("thermonstat message\r\n")));
    }

    void irrigationRecordPerController()
    {
        Hub rig;
        // Controller 22 is followed by 10063=0, but its record is still expected to be running
        // with time 12, because reading starts at the front of the message where 10063=1 and 3=12
        // stand. The position of an id in the message thus has no influence on the contents of its
        // record.
        const QString message = QStringLiteral("1=10,20000=21,10063=1,3=12,4=2,1=5,2=10,1=6,2=0,20000=22,10063=0");
        rig.hub.ProcessServerMessage(message);
        QCOMPARE(rig.events.size(), 2);
        QCOMPARE(rig.events.at(0).Identification(), QStringLiteral("21"));
        QCOMPARE(rig.events.at(1).Identification(), QStringLiteral("22"));
        for (const StatusChangeEventArgs &event : rig.events) {
            const auto &controller = event.DStatus()->DIrrigationController();
            QVERIFY(controller);
            QCOMPARE(controller->CID(), event.Identification());
            // Every record is read from the start of the message.
            QVERIFY(controller->IsRunning());
            QCOMPARE(controller->RunningZoneTime(), QStringLiteral("12"));
        }
    }

    // An answer under the message cap may name any number of controllers;
    // each record is read from the start of the message alike. Read whole
    // per record, this answer takes the event thread for many minutes.
    void irrigationAnswerWithManyControllers()
    {
        // The size makes the cost visible: reading the whole text again for each of the 100000
        // records grows with the square of the count, while sharing the work keeps it proportional
        // to the length.
        constexpr int controllers = 100000;
        // Controller 0 and the zone data stand at the front; the loop adds ids 1 to 99999, which
        // makes 100000 controllers. The appended 10063=0 items must not change any record.
        QString message = QStringLiteral("1=10,20000=0,10063=1,10002=30,10001=2,1=10,10=21,10002=5");
        for (int id = 1; id < controllers; ++id)
            message += QStringLiteral(",20000=%1,10063=0").arg(id);
        // The reference is read straight from the full message, without the hub in between. Its
        // own id plays no part, since the records are compared by id with their events and with
        // this object only in the remaining values.
        IrrigationController expected {QString()};
        expected.UpdateStatus(message);
        // These two checks make sure that the reference holds zone data at all; otherwise the
        // comparison below could succeed on records that are all empty.
        QCOMPARE(expected.ZoneID(1), QStringLiteral("21"));
        QCOMPARE(expected.ZoneTime(2), QStringLiteral("2"));

        Hub rig;
        rig.hub.ProcessServerMessage(message);
        QCOMPARE(rig.events.size(), controllers);
        for (int id = 0; id < controllers; ++id) {
            const StatusChangeEventArgs &event = rig.events.at(id);
            QCOMPARE(event.Identification(), QString::number(id));
            const IrrigationController &record = *event.DStatus()->DIrrigationController();
            QCOMPARE(record.CID(), event.Identification());
            QCOMPARE(record.IsRunning(), expected.IsRunning());
            QCOMPARE(record.RunningZone(), expected.RunningZone());
            QCOMPARE(record.RunningZoneTime(), expected.RunningZoneTime());
            for (int zone = 1; zone <= IrrigationController::ZoneCount; ++zone) {
                QCOMPARE(record.ZoneID(zone), expected.ZoneID(zone));
                QCOMPARE(record.ZoneTime(zone), expected.ZoneTime(zone));
            }
        }
    }

    // The value arrives either as Base64 in item 10012 or as plain text in item 10011, and both
    // must be stored under the camera and the command named in 10010.
    void cameraCommandsAreStored_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("value");
        // Padding ends the value with the same sign that separates a key from its value, so
        // splitting at every equals sign would damage it.
        QTest::newRow("Base64 value with padding")
            << QStringLiteral("1=602,200000=camA,10010=URL,10012=") + Base64::Encode(QStringLiteral("/s.jpg?a=1"))
            << "URL"
            << "/s.jpg?a=1";
        // A plain value runs to the end of the message. Its commas and the x=1 inside it are part
        // of the text and must not be taken for further items.
        QTest::newRow("plain value with commas") << "1=600,200000=camB,10010=URLF,10011=/v,x=1,y"
                                                 << "URLF"
                                                 << "/v,x=1,y";
        QTest::newRow("unknown camera dropped") << "1=600,200000=camZ,10010=H,10011=240"
                                                << "H"
                                                << "";
    }

    void cameraCommandsAreStored()
    {
        QFETCH(QString, message);
        QFETCH(QString, command);
        QFETCH(QString, value);
        Hub rig;
        rig.hub.LoadDeviceXml(CameraHouse);
        rig.hub.ProcessServerMessage(message);
        // Takes the camera from the second item of the message: 200000=camA gives camA.
        const QString key = message.section(u',', 1, 1).section(u'=', 1);
        QCOMPARE(rig.hub.DManager()->GetWebcamsCommand(key, command), value);
    }

    void houseDetailsWithoutADeviceListKeepTheOldOne()
    {
        Hub rig;
        // Start without a link shows the demo house, whose four group tiles are the old state that
        // has to survive.
        rig.hub.Start();
        QCOMPARE(rig.hub.groupTiles().size(), 4);
        // There is no third field for the device list. Name and postal code are taken over all the
        // same, the tiles stay, and the absence is logged as an error.
        rig.hub.ProcessServerMessage(QStringLiteral("4=Elm Street,90210"));
        QCOMPARE(rig.hub.title(), QStringLiteral("Elm Street"));
        QCOMPARE(rig.hub.zipCode(), QStringLiteral("90210"));
        QCOMPARE(rig.hub.groupTiles().size(), 4);
        QVERIFY(Logger::CommLog().last().contains(QLatin1String("<Error> ")));
    }

    // Each list here must be turned down as a whole: by its depth, by the number of attributes in
    // one element, by a document type that declares an entity, or because it is no XML at all.
    void refusedDeviceListKeepsTheHouse_data()
    {
        QTest::addColumn<QString>("deviceList");
        QTest::newRow("nested too deep") << "<Devices><Device><ID>9</ID><TYPE>1</TYPE><NAME>"
                + QStringLiteral("<b>").repeated(60000) + "</NAME>";
        QTest::newRow("crowded element") << "<Devices" + QStringLiteral(" a=''").repeated(1000) + "/>";
        QTest::newRow("declared entity") << "<!DOCTYPE Devices [<!ENTITY x \"y\">]><Devices/>";
        QTest::newRow("not XML") << "Devices";
    }

    void refusedDeviceListKeepsTheHouse()
    {
        QFETCH(QString, deviceList);
        Hub rig;
        rig.hub.LoadDeviceXml(CameraHouse);
        // The pointer and the tiles are taken before the message, so that the later comparison
        // shows that the manager was neither replaced nor emptied.
        const DeviceManager *manager = rig.hub.DManager();
        const QList<GroupTile> tiles = rig.hub.groupTiles();
        // Loading the house has written log entries of its own. Only the refusal should count, and
        // it must be logged exactly once.
        Logger::clear();

        // The list travels as Base64, which contains no comma, so whatever the XML holds cannot
        // break the division of the message into fields.
        rig.hub.ProcessServerMessage(QStringLiteral("4=Elm Street,90210,") + Base64::Encode(deviceList));
        // The refusal concerns the list only; the name sent in the same message is still shown.
        QCOMPARE(rig.hub.title(), QStringLiteral("Elm Street"));
        QCOMPARE(rig.hub.DManager(), manager);
        QCOMPARE(rig.hub.groupTiles(), tiles);
        QCOMPARE(rig.hub.activeXML(), CameraHouse);
        QCOMPARE(manager->GetDevice(QStringLiteral("50"))->Name(), QStringLiteral("Gate"));
        QCOMPARE(Logger::CommLog().filter(QStringLiteral(" - <Error> ")).size(), 1);
    }

    void cameraRequestsGoNewestFirstTenMillisecondsApart()
    {
        LoopbackServer server;
        Hub rig;
        QVERIFY(rig.connectTo(server));
        rig.hub.LoadDeviceXml(CameraHouse);
        // Loading queues 34 requests and sends one of them at once, without any movement of the
        // clock, so 33 are left.
        QCOMPARE(rig.hub.WebcamCommsListRequest().size(), 33);
        QTRY_COMPARE(server.messages().size(), 1);
        // The list of requests is worked off from its end. The last request queued for the last
        // camera goes first, hence camB before camA and PanUser before H.
        QCOMPARE(server.messages().first(), QStringLiteral("1=602,200000=camB,10012=PanUser"));

        // One millisecond short of the pacing nothing may go; the next millisecond releases
        // exactly one request and leaves 32.
        rig.clock.advance(MainView::CameraRequestPacing - 1);
        QCOMPARE(rig.hub.WebcamCommsListRequest().size(), 33);
        rig.clock.advance(1);
        QCOMPARE(rig.hub.WebcamCommsListRequest().size(), 32);

        // Every message received releases one more, the empty one too.
        rig.hub.ProcessServerMessage(QString());
        QCOMPARE(rig.hub.WebcamCommsListRequest().size(), 31);

        // One went at loading, one by the clock and one by the message, so 31 steps finish the
        // list and the server has 34 messages.
        rig.clock.advance(31 * MainView::CameraRequestPacing);
        QVERIFY(rig.hub.WebcamCommsListRequest().isEmpty());
        QTRY_COMPARE(server.messages().size(), 34);
        const QStringList sent = server.messages();
        QCOMPARE(sent.at(1), QStringLiteral("1=602,200000=camB,10012=PanPassword"));
        // Index 16 is the seventeenth and last request for camB, and index 17 the first for camA:
        // one camera is finished before the other begins.
        QCOMPARE(sent.at(16), QStringLiteral("1=602,200000=camB,10012=H"));
        QCOMPARE(sent.at(17), QStringLiteral("1=602,200000=camA,10012=PanUser"));
        QCOMPARE(sent.last(), QStringLiteral("1=602,200000=camA,10012=H"));
        // The reconnect timer and the log-on deadline of the link are all that is left.
        QCOMPARE(rig.clock.pendingCount(), 2);
    }

    void aQueuedCameraRequestGoesBeforeTheMessageIsRead()
    {
        LoopbackServer server;
        Hub rig;
        QVERIFY(rig.connectTo(server));
        rig.hub.LoadDeviceXml(CameraHouse);
        // A challenge calls for an answer of its own, which shows the order: the next camera
        // request leaves before the message is read, and the answer (1=102) comes third.
        rig.hub.ProcessServerMessage(QStringLiteral("5=12"));
        QTRY_COMPARE(server.messages().size(), 3);
        QCOMPARE(server.messages().at(0), QStringLiteral("1=602,200000=camB,10012=PanUser"));
        QCOMPARE(server.messages().at(1), QStringLiteral("1=602,200000=camB,10012=PanPassword"));
        QVERIFY(server.messages().at(2).startsWith(QLatin1String("1=102,10062=")));
    }

    // A resize rebuilds the tiles from the list already read.
    void reloadRebuildsTheTilesFromTheSameManager()
    {
        Hub rig;
        rig.hub.ReloadDeviceXml(QString());
        rig.hub.ReloadDeviceXml(CameraHouse);
        QVERIFY(rig.hub.groupTiles().isEmpty());

        rig.hub.LoadDeviceXml(QString(CameraHouse).replace(QStringLiteral("Ground"), QStringLiteral("Floor %1")));
        rig.clock.advance(34 * MainView::CameraRequestPacing);
        const DeviceManager *manager = rig.hub.DManager();
        QVERIFY(!Logger::CommLog().filter(QStringLiteral("adding Floor %1 type[3]")).isEmpty());
        Logger::clear();

        rig.hub.ReloadDeviceXml(QString());
        QVERIFY(rig.hub.activeXML().contains(QLatin1String("Floor %1")));
        rig.hub.ReloadDeviceXml(QStringLiteral("<Devices/>"));
        QCOMPARE(rig.hub.activeXML(), QStringLiteral("<Devices/>"));
        QCOMPARE(rig.hub.DManager(), manager);
        QCOMPARE(rig.hub.groupTiles(), (QList<GroupTile> {{"Floor %1", 3}}));
        QCOMPARE(rig.hub.tiles().size(), 1);
        QVERIFY(rig.hub.WebcamCommsListRequest().isEmpty());
        QCOMPARE(Logger::CommLog().filter(QStringLiteral("adding Floor %1 type[3]")).size(), 1);

        // The home screen's resize: the same rebuild from the list kept.
        rig.hub.ReloadActiveDeviceXml();
        QCOMPARE(rig.hub.activeXML(), QStringLiteral("<Devices/>"));
        QCOMPARE(rig.hub.DManager(), manager);
        QCOMPARE(rig.hub.tiles().size(), 1);
        QCOMPARE(Logger::CommLog().filter(QStringLiteral("adding Floor %1 type[3]")).size(), 2);
    }

    void cameraRequestsWithoutALinkAreDropped()
    {
        Hub rig;
        rig.hub.LoadDeviceXml(CameraHouse);
        // The first request is used up at loading, and 33 steps take the others. The list must
        // drain without a link too, or stale requests would go out on a later connection.
        rig.clock.advance(33 * MainView::CameraRequestPacing);
        QVERIFY(rig.hub.WebcamCommsListRequest().isEmpty());
        for (const QString &entry : Logger::CommLog())
            QVERIFY(!entry.contains(QLatin1String("Send ")));
    }

    // The sent column is the text as the server shows it, without the closing ^ that the raw
    // request below carries.
    void requestsGoThroughTheLink_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("sent");
        QTest::newRow("switch") << "switch"
                                << "1=1,200000=1,10000=255";
        // Device 1 is listed with type 1, but the caller asks with 6 and the request starts with
        // 1=6. The status call does not consult the list.
        QTest::newRow("status with the caller's type") << "status"
                                                       << "1=6,200000=1,10001=2";
        // Here the caller gives no type. The 400 comes from the entry of device 2 in the list.
        QTest::newRow("open/close takes the listed type") << "openclose"
                                                          << "1=400,200000=2,10000=0";
        // Id 77 is not in the list, and the request still goes out, with 6666 in place of the
        // type.
        QTest::newRow("open/close of an unknown id") << "openclose-unknown"
                                                     << "1=6666,200000=77,10000=255";
        QTest::newRow("text sent unchanged") << "raw"
                                             << "1=10,200000=22,10000=15";
    }

    void requestsGoThroughTheLink()
    {
        QFETCH(QString, request);
        QFETCH(QString, sent);
        LoopbackServer server;
        Hub rig;
        QVERIFY(rig.logOnTo(server));
        // Both cameras are cut out of the list, because their queued requests would otherwise mix
        // with the single request under test. The lazy match stops at the end of each device.
        rig.hub.LoadDeviceXml(QString(CameraHouse).remove(QRegularExpression("<Device><ID>5[01].*?</Device>")));
        if (request == QLatin1String("switch"))
            rig.hub.SetSwitchStatus(QStringLiteral("1"), QStringLiteral("255"));
        else if (request == QLatin1String("status"))
            rig.hub.GetDimmerSwitchStatus(QStringLiteral("1"), QStringLiteral("6"));
        else if (request == QLatin1String("openclose"))
            rig.hub.SetGenericOpenCloseSwitch(QStringLiteral("2"), QStringLiteral("0"));
        else if (request == QLatin1String("openclose-unknown"))
            rig.hub.SetGenericOpenCloseSwitch(QStringLiteral("77"), QStringLiteral("255"));
        else
            rig.hub.SendServerRequest(QStringLiteral("1=10,200000=22,10000=15^"));
        QCOMPARE(rig.sentSince(server), QStringList {sent});
    }

    // The demo house is shown and requests are made as usual, but without a link nothing may even
    // be logged as sent.
    void requestsWithoutALinkSendNothing()
    {
        Hub rig;
        rig.hub.Start();
        rig.hub.SetSwitchStatus(QStringLiteral("1"), QStringLiteral("255"));
        rig.hub.SetGenericOpenCloseSwitch(QStringLiteral("2"), QStringLiteral("0"));
        rig.hub.SendServerRequest(QStringLiteral("1=10,200000=22,10000=15^"));
        for (const QString &entry : Logger::CommLog())
            QVERIFY2(!entry.contains(QLatin1String("Send")), qPrintable(entry));
    }
};

// Runs the tests under a QCoreApplication, which supplies the event loop for sockets without
// needing a display. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(MainViewDispatchTest)
#include "MainViewDispatchTest.moc"
