/*
 * Loads small houses into a hub and checks the group tile that comes out: its class, colour,
 * buttons, size, thermostat panel and the screen that panel opens. Each test builds device XML
 * with house(), lets Hub::tile() load it and fetch the first tile, then drives that tile through
 * LayOut or through status messages given to the hub. Size and status checks need LayOut first,
 * because it sets the row count and starts the panel listening. The last test also runs a loopback
 * server to see which requests go out.
 */
#include "HubRig.h"
#include "home/InternalGroupLocation.h"
#include "home/NoThermostatHomeGroupLocation.h"
#include "log/Logger.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using dalvo::test::LoopbackServer;

namespace {

const QString Group = QStringLiteral("G");

// One device per "location:type" entry, ids from 1, all in group G.
QString house(const QStringList &devices, int groupType)
{
    QString xml = QStringLiteral("<Devices>");
    int id = 0;
    for (const QString &entry : devices) {
        // Each entry needs its colon, since parts.at(1) is read below without a length check.
        const QStringList parts = entry.split(u':');
        ++id;
        // The first arg fills both %1 places, the three-string call fills %2 to %4 in one pass,
        // and the last fills %5. With group type 1, a second entry "Den:1" becomes ID 2, location
        // Den, type 1, name "Device 2", GN G and GID 1.
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>%2</LOCATION><TYPE>%3</TYPE><NAME>Device %1</NAME>"
                              "<GN>%4</GN><GID>%5</GID></Device>")
                   .arg(id)
                   .arg(parts.at(0), parts.at(1), Group)
                   .arg(groupType);
    }
    return xml + QStringLiteral("</Devices>");
}

// Builds one status message for device id, with the temperature in field 10002 and the mode in
// field 10004. For 1, "72" and "2" it gives 1=101,200000=1,10001=2,10002=72,10004=2.
QString thermostatStatus(int id, const QString &temperature, const QString &mode)
{
    return QStringLiteral("1=101,200000=%1,10001=2,10002=%2,10004=%3").arg(id).arg(temperature, mode);
}

struct Hub : dalvo::test::HubRig
{
    // The tile the hub made for the group, none for a type without a tile.
    GroupLocation *tile(const QStringList &devices, int groupType)
    {
        hub.LoadDeviceXml(house(devices, groupType));
        // value(0) yields null on an empty list and qobject_cast passes null through, so a group
        // type without a tile returns null instead of asserting.
        return qobject_cast<GroupLocation *>(hub.tiles().value(0));
    }
};

} // namespace

class GroupLocationTest : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at separate directories, so files placed through it stay out
    // of the user's real ones. It has to be on before the first hub is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The log is shared by all tests in the process, so it is emptied before each one to keep old
    // lines out of the counts.
    void init() { Logger::clear(); }

    // The expected widths follow 30 plus 130 per column. Three buttons in two rows take two
    // columns, giving 290; in four rows they take one, giving 160. A thermostat panel adds a
    // column of its own, so five buttons in four rows beside a panel give 30 + 3 * 130 = 420. An
    // empty kind means that no tile is expected.
    void kindsAndWidths_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<int>("groupType");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");

        const QString internal = QStringLiteral("dalvo::InternalGroupLocation");
        const QString plain = QStringLiteral("dalvo::NoThermostatHomeGroupLocation");
        const QString blue = QStringLiteral("#2D88EF");
        const QString green = QStringLiteral("#3fab15");
        const QStringList three {"A:1", "B:1", "C:1"};
        const QStringList abc {"A", "B", "C"};

        QTest::newRow("thermostat only") << QStringList {"Hall:101"} << 1 << 230.0 << internal << blue << QStringList {}
                                         << 2 << 160;
        QTest::newRow("one location") << QStringList {"Hall:1"} << 3 << 230.0 << plain << green << QStringList {"Hall"}
                                      << 2 << 160;
        QTest::newRow("two locations") << QStringList {"A:1", "B:1"} << 2 << 230.0 << plain << green
                                       << QStringList {"A", "B"} << 2 << 160;
        QTest::newRow("three locations") << three << 2 << 230.0 << plain << green << abc << 2 << 290;
        QTest::newRow("panel beside one button")
            << QStringList {"Hall:101", "Den:1"} << 1 << 230.0 << internal << blue << QStringList {"Den"} << 2 << 290;
        // The group type picks the tile class, not the devices: type 1 gives the thermostat tile
        // even when no thermostat is present, and then no panel column is counted.
        QTest::newRow("thermostat group without thermostat")
            << three << 1 << 230.0 << internal << blue << abc << 2 << 290;
        // A device of type 107 gets an ordinary button, whereas the 101 device above gets the
        // panel and no button.
        QTest::newRow("107 is no thermostat here")
            << QStringList {"Hall:107"} << 1 << 230.0 << internal << blue << QStringList {"Hall"} << 2 << 160;
        QTest::newRow("tall plain, three") << three << 3 << 400.0 << plain << green << abc << 4 << 160;
        QTest::newRow("tall plain, five") << QStringList {"A:1", "B:1", "C:1", "D:1", "E:1"} << 3 << 301.0 << plain
                                          << green << QStringList {"A", "B", "C", "D", "E"} << 4 << 290;
        QTest::newRow("310 is tall for the plain tile") << three << 3 << 310.0 << plain << green << abc << 4 << 160;
        QTest::newRow("310 is not tall for the thermostat tile")
            << three << 1 << 310.0 << internal << blue << abc << 2 << 290;
        // One unit above the 322 of the next row, which still has two rows, so this tile switches
        // to four rows only above 322.
        QTest::newRow("tall thermostat tile")
            << QStringList {"Hall:101", "A:1", "B:1", "C:1", "D:1", "E:1"} << 1 << 323.0 << internal << blue
            << QStringList {"A", "B", "C", "D", "E"} << 4 << 420;
        // Only a height below the threshold gives a tile without buttons its column.
        QTest::newRow("thermostat only at the threshold")
            << QStringList {"Hall:101"} << 1 << 322.0 << internal << blue << QStringList {} << 2 << 30;
        QTest::newRow("group type 0") << QStringList {"Hall:1"} << 0 << 230.0 << QString() << QString()
                                      << QStringList {} << 0 << 0;
        QTest::newRow("group type 4") << QStringList {"Hall:1"} << 4 << 230.0 << QString() << QString()
                                      << QStringList {} << 0 << 0;
    }

    void kindsAndWidths()
    {
        QFETCH(QStringList, devices);
        QFETCH(int, groupType);
        QFETCH(qreal, height);
        QFETCH(QString, kind);
        QFETCH(QString, colour);
        QFETCH(QStringList, buttons);
        QFETCH(int, rows);
        QFETCH(int, width);
        Hub rig;
        GroupLocation *tile = rig.tile(devices, groupType);
        if (kind.isEmpty()) {
            QVERIFY(!tile);
            return;
        }
        // QVERIFY leaves the test on failure, so the lines below can use the pointer.
        QVERIFY(tile);
        // The pointer has the base type, so the concrete class is read from the meta-object, whose
        // name includes the namespace.
        QCOMPARE(QString::fromLatin1(tile->metaObject()->className()), kind);
        QCOMPARE(tile->title(), Group);
        QCOMPARE(tile->buttonColour(), colour);
        QCOMPARE(tile->locations(), buttons);
        QCOMPARE(tile->LocationCounter(), buttons.size());
        // Rows and width depend on the height given here, so they are compared only afterwards;
        // the button list is already filled before layout.
        tile->LayOut(height);
        QCOMPARE(tile->RowCount(), rows);
        QCOMPARE(tile->tileWidth(), width);
    }

    void buttonsSortedInPlace_data()
    {
        QTest::addColumn<int>("groupType");
        QTest::newRow("thermostat tile") << 1;
        QTest::newRow("plain tile") << 3;
    }

    void buttonsSortedInPlace()
    {
        QFETCH(int, groupType);
        Hub rig;
        GroupLocation *tile = rig.tile({"kitchen:1", "Bath:1", "attic:1", "Zone:1"}, groupType);
        // The order is case-sensitive, with capitals before small letters, so Zone comes ahead of
        // attic.
        const QStringList sorted {"Bath", "Zone", "attic", "kitchen"};
        QCOMPARE(tile->locations(), sorted);
        // The device manager's own list must show the same order, not the order in which the house
        // listed its devices.
        QCOMPARE(*rig.hub.DManager()->GroupLocations(Group), sorted);
    }

    void panelScreen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("hasThermostat");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opened");
        QTest::newRow("101") << "101" << true << "ThermostatView"
                             << "Thermostat";
        QTest::newRow("103") << "103" << true << "ThermostatCoolView"
                             << "ThermostatCool";
        QTest::newRow("104") << "104" << true << "ThermostatHeatView"
                             << "ThermostatHeat";
        // Types 105 and 106 count as thermostats but have no screen, so the panel has an ID while
        // opening it leaves the screen stack empty.
        QTest::newRow("105") << "105" << true << ""
                             << "";
        QTest::newRow("106") << "106" << true << ""
                             << "";
        QTest::newRow("109") << "109" << false << ""
                             << "";
        QTest::newRow("no thermostat") << "1" << false << ""
                                       << "";
    }

    void panelScreen()
    {
        QFETCH(QString, type);
        QFETCH(bool, hasThermostat);
        QFETCH(QString, screen);
        QFETCH(QString, opened);
        Hub rig;
        GroupLocation *tile = rig.tile({"Hall:" + type}, 1);
        // Group type 1 in every row makes this cast succeed.
        auto *panel = qobject_cast<InternalGroupLocation *>(tile);
        QCOMPARE(panel->HasThermostat(), hasThermostat);
        QCOMPARE(panel->ThermostatID(), hasThermostat ? QStringLiteral("1") : QString());
        QCOMPARE(panel->PanelScreen(), screen);
        // Also called in the rows without a screen, where it must do nothing.
        panel->OpenThermostatScreen();
        const Screen *top = rig.hub.screens()->top();
        // QVariant turns the registered enum value into its key name, so the row can hold plain
        // text; an empty stack gives an empty string.
        QCOMPARE(top ? QVariant::fromValue(top->kind()).toString() : QString(), opened);
    }

    // Each row replays its messages in order and states what the panel shows after the last one.
    // Mode 2 gives the cool colour, 1 the heat colour and 0 the off colour, which is also the
    // colour before any status.
    void thermostatPanel_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("colour");
        const QString cool = QStringLiteral("#59C0E6");
        const QString heat = QStringLiteral("#FF0000");
        const QString off = QStringLiteral("#CCCCCC");
        QTest::newRow("before any status") << QStringList {} << "" << off;
        QTest::newRow("cool") << QStringList {thermostatStatus(1, "72", "2")} << "72" << cool;
        QTest::newRow("heat, half degree") << QStringList {thermostatStatus(1, "72.50", "1")} << "72.5" << heat;
        QTest::newRow("off again") << QStringList {thermostatStatus(1, "70", "2"), thermostatStatus(1, "70", "0")}
                                   << "70" << off;
        QTest::newRow("-1 keeps the temperature")
            << QStringList {thermostatStatus(1, "70", "1"), thermostatStatus(1, "-1", "1")} << "70" << heat;
        // Temperature and mode are applied separately: without field 10002 the 70 stays, yet mode
        // 2 still changes the colour from heat to cool.
        QTest::newRow("no reading keeps the temperature")
            << QStringList {thermostatStatus(1, "70", "1"), QStringLiteral("1=101,200000=1,10001=2,10004=2")} << "70"
            << cool;
        // Mode 3 is the mirror case: the temperature moves to 71 while the colour of the earlier
        // mode 2 remains.
        QTest::newRow("auto keeps the colour")
            << QStringList {thermostatStatus(1, "70", "2"), thermostatStatus(1, "71", "3")} << "71" << cool;
        QTest::newRow("unknown mode keeps the colour")
            << QStringList {thermostatStatus(1, "70", "1"), thermostatStatus(1, "71", "9")} << "71" << heat;
        // The only device in the house has ID 1, so a status for ID 2 must leave the panel
        // untouched.
        QTest::newRow("other thermostat") << QStringList {thermostatStatus(2, "72", "2")} << "" << off;
    }

    void thermostatPanel()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QString, temperature);
        QFETCH(QString, colour);
        Hub rig;
        GroupLocation *tile = rig.tile({"Hall:101"}, 1);
        auto *panel = qobject_cast<InternalGroupLocation *>(tile);
        // Without this call the panel would not be listening yet and every status below would be
        // missed.
        tile->LayOut(230);
        for (const QString &status : statuses)
            rig.hub.ProcessServerMessage(status);
        QCOMPARE(panel->thermostatName(), QStringLiteral("Device 1"));
        QCOMPARE(panel->temperatureText(), temperature);
        QCOMPARE(panel->modeColour(), colour);
    }

    void panelListensFromLayoutUntilRemoved()
    {
        Hub rig;
        // QPointer turns null when the tile is destroyed, which lets the test watch for the
        // deletion below.
        QPointer<GroupLocation> tile = rig.tile({"Hall:101"}, 1);
        auto *panel = qobject_cast<InternalGroupLocation *>(tile);
        // Sent before any layout, so the panel must not take it up.
        rig.hub.ProcessServerMessage(thermostatStatus(1, "72", "2"));
        QCOMPARE(panel->temperatureText(), QString());

        tile->LayOut(230);
        tile->LayOut(400);
        // Emptied here so that the counts below start with the 68.5 message.
        Logger::clear();
        rig.hub.ProcessServerMessage(thermostatStatus(1, "68.5", "1"));
        QCOMPARE(panel->temperatureText(), QStringLiteral("68.5"));
        // Laid out twice, still one update per status.
        QCOMPARE(Logger::CommLog().filter(QStringLiteral("Update event for Internal group 1 68.5\r\n")).size(), 1);

        rig.hub.ClearLocations();
        // Retries while running the event loop, so a deletion that is deferred also passes.
        QTRY_VERIFY(!tile);
        rig.hub.ProcessServerMessage(thermostatStatus(1, "60", "0"));
        // The log was not cleared in between, so the single line is still the one for 68.5 and the
        // status of 60 added none.
        QCOMPARE(Logger::CommLog().filter(QStringLiteral("Update event for Internal group")).size(), 1);
    }

    void lastThermostatShownBothRequested()
    {
        LoopbackServer server;
        Hub rig;
        // The connection has to stand before the tile is made, because loading the house is what
        // triggers the requests checked at the end.
        QVERIFY(rig.connectTo(server));

        // Sorted: Den (2, type 101), Kitchen, Upstairs (1, type 104).
        GroupLocation *tile = rig.tile({"Upstairs:104", "Den:101", "Kitchen:1"}, 1);
        auto *panel = qobject_cast<InternalGroupLocation *>(tile);
        // With several thermostats the panel shows the last one in sorted order: Upstairs comes
        // after Den, so ID 1 wins although it was listed first.
        QCOMPARE(panel->ThermostatID(), QStringLiteral("1"));
        QCOMPARE(panel->PanelScreen(), QStringLiteral("ThermostatHeatView"));
        QCOMPARE(tile->locations(), QStringList {"Kitchen"});
        // Both thermostats are requested, in sorted order, so ID 2 for Den goes first. The
        // messages arrive through the event loop, hence the retrying compare; the extra
        // parentheses keep the comma in the list from splitting the macro's arguments.
        QTRY_COMPARE(server.messages(), (QStringList {"1=101,200000=2,10001=2", "1=101,200000=1,10001=2"}));
    }
};

// Runs the tests under a QCoreApplication, which supplies the event loop that the retrying checks
// need without a display.
QTEST_GUILESS_MAIN(GroupLocationTest)
#include "GroupLocationTest.moc"
