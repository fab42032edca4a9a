/*
 * Feeds small XML device lists, built as text, to a DeviceManager and compares what its lookups
 * answer: groups, locations, records, kinds, cameras and thermostats. The helpers field, device
 * and deviceList nest into one another to make a list, and the constructor reads that list before
 * a lookup is made. Tests on unreadable or oversized input check that the manager stays empty and
 * reports Refused, not that it throws. The log is static state shared by the tests, so it is
 * emptied before each of them and its line count then tells whether reading complained.
 */
#include "devices/DeviceManager.h"

#include "devices/DeviceListReader.h"
#include "hub/MainView.h"
#include "log/Logger.h"
#include "text/CodeUnitOrder.h"

#include <QTest>

using dalvo::DeviceManager;
using dalvo::Logger;

namespace {

// Value goes in without escaping, so callers can pass markup or an entity reference such as &room;
// and have the reader see it as such. A value with <, > or & meant as plain text would change the
// document.
QString field(const QString &element, const QString &value)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside value is left alone.
    // The element name is used twice, for the opening and the closing tag.
    return QStringLiteral("<%1>%2</%1>").arg(element, value);
}

// Writes ID, LOCATION and TYPE even when they are empty, which gives an empty element and not an
// absent one. Whatever is in more follows as raw XML; without it the entry has no NAME, C, CID, GN
// or GID at all.
QString device(const QString &id, const QString &location, const QString &type, const QString &more = QString())
{
    return QStringLiteral("<Device>") + field(QStringLiteral("ID"), id) + field(QStringLiteral("LOCATION"), location)
        + field(QStringLiteral("TYPE"), type) + more + QStringLiteral("</Device>");
}

// Entries are joined with nothing between them, so the list holds no white space that a test did
// not put there.
QString deviceList(const QStringList &devices)
{
    return QStringLiteral("<Devices>") + devices.join(QString()) + QStringLiteral("</Devices>");
}

// For answers whose order the tests do not rely on, such as GroupNames() and Webcams(). The list
// is taken by value, so sorting leaves the caller's own list as it was. Capitals sort before small
// letters: {"porch", "Yard"} gives "Yard|porch".
QString sorted(QStringList texts)
{
    dalvo::sortByCodeUnit(texts);
    return texts.join(u'|');
}

// The list the client shows in demo mode.
QString demoHouse()
{
    return dalvo::MainView::DemoDeviceList();
}

} // namespace

class DeviceManagerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before each test function and again before each data row, so a check for
    // exactly one log line does not count lines of an earlier row.
    void init() { Logger::clear(); }

    void demoList()
    {
        DeviceManager manager(demoHouse());
        // An empty log shows that the demo list was read without complaint; otherwise the checks
        // below would compare against an emptied manager.
        QCOMPARE(Logger::CommLog(), QStringList());
        QCOMPARE(manager.GNames(), (QStringList {"Basement", "First Floor", "Outside", "Second Floor"}));
        // GroupNames() is an optional, empty when there are no groups, and value() throws in that
        // case. GNames() above has a fixed order and is compared directly.
        QCOMPARE(sorted(manager.GroupNames().value()), QStringLiteral("Basement|First Floor|Outside|Second Floor"));
        // Outside keeps the type of its first entry although Porch says 3.
        QCOMPARE(manager.GroupIdType(QStringLiteral("Outside")), 2);
        QCOMPARE(manager.GroupIdType(QStringLiteral("Basement")), 3);
        QCOMPARE(*manager.GroupLocations(QStringLiteral("First Floor")),
                 (QStringList {"Garage Entrance", "Kitchen", "Living Room"}));
        QCOMPARE(*manager.GroupLocations(QStringLiteral("Outside")),
                 (QStringList {"Garage Outside", "Outside", "Porch"}));
        // Ids are held as the text of the list, in the order of its entries, and the names below
        // stand at the same positions: "13" belongs to "Fan North".
        QCOMPARE(manager.LocationDevices(QStringLiteral("Living Room")), (QStringList {"12", "13", "14"}));
        QCOMPARE(manager.LocationDevicesNames(QStringLiteral("Living Room")),
                 (QStringList {"Lights", "Fan North", "Fan South"}));
        const QStringList locations {"Garage Entrance", "Garage Outside", "Hallway", "Kitchen", "Living Room",
                                     "Office",          "Outside",        "Porch",   "Storage"};
        QCOMPARE(manager.LocationsNames(), locations);
        // Equal to the full list because each demo location holds at least one light. A demo entry
        // of another kind in a new location would break this line but not the one above.
        QCOMPARE(manager.LightLocationsNames(), locations);
        QCOMPARE(manager.DeviceItemType(QStringLiteral("10")), QStringLiteral("2"));
        QCOMPARE(manager.DeviceItemName(15), QStringLiteral("Second Floor Lights"));
        const std::shared_ptr<dalvo::Device> porch = manager.GetDevice(QStringLiteral("11"));
        QCOMPARE(porch->Location(), QStringLiteral("Porch"));
        QCOMPARE(porch->GroupName(), QStringLiteral("Outside"));
        // The record keeps its own group type, 3, although the group Outside answers 2 from its
        // first entry.
        QCOMPARE(porch->GroupIdentification(), QStringLiteral("3"));
        QCOMPARE(porch->Controller(), QStringLiteral("0"));
        QCOMPARE(porch->ControllerIdentification(), QStringLiteral("10"));
        QCOMPARE(porch->Identification(), QString());
        QCOMPARE(porch->m_status, 0);
        // Without cameras the optional itself is empty; the lists below are plain lists with
        // nothing in them.
        QVERIFY(!manager.Webcams());
        QCOMPARE(manager.ThermostatLocations(), QStringList());
        QCOMPARE(manager.SystemConfigurations(), QStringList());
        QCOMPARE(manager.OutletLocationsNames(), QStringList());
    }

    // Only an absent GN element falls back to "House". A GN that is there but empty, in either
    // spelling, names the group with the empty text, and a blank one becomes the same after
    // trimming.
    void absentGroupIsHouseEmptyGroupIsEmpty_data()
    {
        QTest::addColumn<QString>("groupElement");
        QTest::addColumn<QString>("group");
        QTest::newRow("absent") << ""
                                << "House";
        QTest::newRow("empty") << "<GN></GN>"
                               << "";
        QTest::newRow("self-closing") << "<GN/>"
                                      << "";
        QTest::newRow("blank") << "<GN> </GN>"
                               << "";
    }

    void absentGroupIsHouseEmptyGroupIsEmpty()
    {
        QFETCH(QString, groupElement);
        QFETCH(QString, group);
        DeviceManager manager(deviceList({device("1", "Den", "1", groupElement)}));
        QCOMPARE(manager.GNames(), QStringList {group});
        QCOMPARE(manager.GetDevice(QStringLiteral("1"))->GroupName(), group);
        // The empty text is a real key here: the group "" has its own location list, so the
        // pointer is not null and may be dereferenced.
        QCOMPARE(*manager.GroupLocations(group), QStringList {"Den"});
    }

    // The second entry of the group always says 3, and no row expects 3, so a later entry that
    // overwrote or filled in the type would fail in each row.
    void groupTypeComesFromFirstEntry_data()
    {
        QTest::addColumn<QString>("firstType");
        QTest::addColumn<int>("groupType");
        QTest::newRow("first wins") << "2" << 2;
        // An empty first type counts as given and reads as 0. It is not treated as a gap that the
        // second entry could fill.
        QTest::newRow("empty is recorded") << "" << 0;
        QTest::newRow("no number") << "x" << 0;
        // The number is cut, not rounded: "1.9" gives 1, where rounding would give 2.
        QTest::newRow("fraction cut") << "1.9" << 1;
    }

    void groupTypeComesFromFirstEntry()
    {
        QFETCH(QString, firstType);
        QFETCH(int, groupType);
        DeviceManager manager(deviceList({
            device("1", "Den", "1", field("GN", "Main") + field("GID", firstType)),
            device("2", "Hall", "1", field("GN", "Main") + field("GID", "3")),
        }));
        QCOMPARE(manager.GroupIdType(QStringLiteral("Main")), groupType);
    }

    // Two rules meet in these rows. An entry is a system entry when its type reads as the number
    // 0, which holds for "00", "", "hub" and "0.9" too. It is listed in SystemConfigurations()
    // only when its trimmed text is exactly "0".
    void systemEntries_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("listedAsSystem");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("padded 0") << " 0 " << true;
        QTest::newRow("00") << "00" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no number") << "hub" << false;
        QTest::newRow("fraction of zero") << "0.9" << false;
    }

    // A system entry keeps its record and its location, but no group or
    // location list holds it and it gives no group its type.
    void systemEntries()
    {
        QFETCH(QString, type);
        QFETCH(bool, listedAsSystem);
        DeviceManager manager(deviceList({
            device("5", "Plant Room", type, field("GN", "Floor") + field("GID", "1")),
            device("6", "Hall", "1", field("GN", "Floor") + field("GID", "2")),
        }));
        // The record holds the trimmed text, not the number, so "00" stays "00" and "hub" stays
        // "hub".
        QCOMPARE(manager.DeviceItemType(QStringLiteral("5")), type.trimmed());
        QCOMPARE(manager.GNames(), QStringList {"Floor"});
        QCOMPARE(*manager.GroupLocations(QStringLiteral("Floor")), QStringList {"Hall"});
        // The system entry comes first and says 1, yet the group answers 2: the type is taken from
        // the first entry that the group really holds.
        QCOMPARE(manager.GroupIdType(QStringLiteral("Floor")), 2);
        QVERIFY(!manager.LocationDevices(QStringLiteral("Plant Room")));
        QVERIFY(!manager.LocationDevicesNames(QStringLiteral("Plant Room")));
        // The location of the system entry is known by name, while the two lookups above have no
        // device list for it. Code that walks LocationsNames() must therefore expect an empty
        // optional from LocationDevices().
        QCOMPARE(manager.LocationsNames(), (QStringList {"Hall", "Plant Room"}));
        QCOMPARE(manager.SystemConfigurations(), listedAsSystem ? QStringList {"5"} : QStringList());
    }

    // Records are keyed by the number an id reads as, not by its text. "7", "07" and "7.9" all
    // give 7, and text that is no number gives 0, so "x" and "y" collide.
    void repeatedIdReplacesTheRecord_data()
    {
        QTest::addColumn<QString>("firstId");
        QTest::addColumn<QString>("secondId");
        QTest::addColumn<int>("key");
        QTest::newRow("same text") << "7"
                                   << "7" << 7;
        QTest::newRow("leading zero") << "7"
                                      << "07" << 7;
        QTest::newRow("fraction") << "7"
                                  << "7.9" << 7;
        QTest::newRow("no numbers are device 0") << "x"
                                                 << "y" << 0;
    }

    void repeatedIdReplacesTheRecord()
    {
        QFETCH(QString, firstId);
        QFETCH(QString, secondId);
        QFETCH(int, key);
        DeviceManager manager(deviceList({
            device(firstId, "Den", "1", field("NAME", "First")),
            device(secondId, "Den", "2", field("NAME", "Second")),
        }));
        // Replacing the record does not remove the earlier entry from its location: both id texts
        // and both names stay listed, in order. With "7" and "07" the list is {"7", "07"}, two ids
        // that lead to one record.
        QCOMPARE(manager.LocationDevices(QStringLiteral("Den")), (QStringList {firstId, secondId}));
        QCOMPARE(manager.LocationDevicesNames(QStringLiteral("Den")), (QStringList {"First", "Second"}));
        QCOMPARE(manager.DeviceItemName(key), QStringLiteral("Second"));
        // Compares the shared pointers and not the contents, so both id texts must reach the very
        // same record.
        QCOMPARE(manager.GetDevice(firstId), manager.GetDevice(secondId));
        QCOMPARE(manager.GetDevice(firstId)->DeviceType(), QStringLiteral("2"));
    }

    void valuesAreTrimmed()
    {
        // White space, line breaks and tabs surround each value here. The untrimmed id would still
        // read as 3, so the id list checked further down is what shows that its text was trimmed
        // as well.
        DeviceManager manager(deviceList({QStringLiteral("<Device><ID> 3 </ID><LOCATION>\n  Den\t</LOCATION><TYPE> 6 "
                                                         "</TYPE><NAME>  Light  </NAME><C> hub </C><CID> 4 </CID>"
                                                         "<GN> Main </GN><GID> 1 </GID></Device>")}));
        const std::shared_ptr<dalvo::Device> record = manager.GetDevice(QStringLiteral("3"));
        QVERIFY(record);
        QCOMPARE(record->Location(), QStringLiteral("Den"));
        QCOMPARE(record->DeviceType(), QStringLiteral("6"));
        QCOMPARE(record->Name(), QStringLiteral("Light"));
        QCOMPARE(record->Controller(), QStringLiteral("hub"));
        QCOMPARE(record->ControllerIdentification(), QStringLiteral("4"));
        QCOMPARE(record->GroupName(), QStringLiteral("Main"));
        QCOMPARE(record->GroupIdentification(), QStringLiteral("1"));
        QCOMPARE(manager.LocationDevices(QStringLiteral("Den")), QStringList {"3"});
        // The kind is chosen by the text of the type, so " 6 " counts as a light only if it is
        // trimmed before it is compared.
        QCOMPARE(manager.LightLocationsNames(), QStringList {"Den"});
    }

    // Records of one list share the texts entries repeat, in runs and apart.
    void eachRecordKeepsItsOwnTexts()
    {
        // The two sets differ in each field, so a text taken over from the wrong entry shows up in
        // the comparison.
        const QString den = field("C", "hub") + field("CID", "7") + field("GN", "Main") + field("GID", "1");
        const QString hall = field("C", "cam") + field("CID", "8") + field("GN", "Up") + field("GID", "2");
        // Entries 1 and 2 repeat each other directly, 3 breaks the run, and 4 returns to the
        // earlier texts. Entry 5 shares location and type with 3 but has no further fields, so
        // nothing of 3 or 4 may linger in it.
        DeviceManager manager(
            deviceList({device("1", "Den", "1", den), device("2", "Den", "1", den), device("3", "Hall", "2", hall),
                        device("4", "Den", "1", den), device("5", "Hall", "2")}));
        const QStringList expected[] = {
            {"Den", "1", "hub", "7", "Main", "1"}, {"Den", "1", "hub", "7", "Main", "1"},
            {"Hall", "2", "cam", "8", "Up", "2"},  {"Den", "1", "hub", "7", "Main", "1"},
            {"Hall", "2", "", "", "House", ""},
        };
        // Ids start at 1 and the array at 0, hence expected[id - 1] below.
        for (int id = 1; id <= 5; ++id) {
            const std::shared_ptr<dalvo::Device> record = manager.GetDevice(QString::number(id));
            QVERIFY(record);
            QCOMPARE(
                (QStringList {record->Location(), record->DeviceType(), record->Controller(),
                              record->ControllerIdentification(), record->GroupName(), record->GroupIdentification()}),
                expected[id - 1]);
        }
    }

    void onlyDirectDeviceChildrenOfTheRootCount()
    {
        // Each stray element would leave a trace if it were taken: device 90 inside Floor, id 91
        // and location Nested inside Extra, and type 5, an outlet, one level deeper. The fields
        // are also out of their usual order, and a second NAME follows the first.
        DeviceManager manager(QStringLiteral(R"(<Devices>
              <!-- one device -->
              <Floor><Device><ID>90</ID><LOCATION>Hidden</LOCATION><TYPE>1</TYPE></Device></Floor>
              <Device>
                <NAME>Lamp</NAME>
                <Extra><ID>91</ID><LOCATION>Nested</LOCATION><Deeper><TYPE>5</TYPE></Deeper></Extra>
                <TYPE>1</TYPE><LOCATION>Den</LOCATION><ID>3</ID>
                <NAME>Other name</NAME>
              </Device>
              stray text
            </Devices>)"));
        QCOMPARE(Logger::CommLog(), QStringList());
        QVERIFY(!manager.GetDevice(QStringLiteral("90")));
        QVERIFY(!manager.GetDevice(QStringLiteral("91")));
        QCOMPARE(manager.LocationsNames(), QStringList {"Den"});
        QCOMPARE(manager.LocationDevices(QStringLiteral("Den")), QStringList {"3"});
        // The first NAME wins; the repeated one neither replaces it nor is added to it.
        QCOMPARE(manager.DeviceItemName(3), QStringLiteral("Lamp"));
        // Type 5 from the nested element would put Den in this list.
        QCOMPARE(manager.OutletLocationsNames(), QStringList());
    }

    // GroupLocations() hands out a pointer to the manager's own list, so a caller that sorts
    // through it changes what later callers see. The list starts in the order of first appearance
    // and names each location once.
    void groupLocationsIsTheStoredList()
    {
        DeviceManager manager(deviceList({
            device("1", "Porch", "1", field("GN", "Main")),
            device("2", "Den", "1", field("GN", "Main")),
            device("3", "Porch", "1", field("GN", "Main")),
            device("4", "attic", "1", field("GN", "Main")),
            device("5", "Den", "2", field("GN", "Upper")),
        }));
        QStringList *main = manager.GroupLocations(QStringLiteral("Main"));
        QCOMPARE(*main, (QStringList {"Porch", "Den", "attic"}));
        dalvo::sortByCodeUnit(*main);
        QCOMPARE(*manager.GroupLocations(QStringLiteral("Main")), (QStringList {"Den", "Porch", "attic"}));
        // A location is its name: the same room on two tiles lists all its devices.
        QCOMPARE(*manager.GroupLocations(QStringLiteral("Upper")), QStringList {"Den"});
        // Device 2 is in Main and device 5 in Upper, but the devices of a location are gathered by
        // its name alone, across groups.
        QCOMPARE(manager.LocationDevices(QStringLiteral("Den")), (QStringList {"2", "5"}));
        // A group after the first, named again, lists the location once.
        DeviceManager again(
            deviceList({device("1", "Den", "1", field("GN", "Main")), device("2", "Den", "1", field("GN", "Upper")),
                        device("3", "Den", "1", field("GN", "Upper"))}));
        QCOMPARE(*again.GroupLocations(QStringLiteral("Upper")), QStringList {"Den"});
    }

    // Kinds are matched by the exact text of the type. Type 6 is both light and outlet, and "01"
    // is no light although it reads as 1. Neighbours such as 401 and 402 belong to none of the
    // four kinds.
    void locationListsByKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("light");
        QTest::addColumn<bool>("outlet");
        QTest::addColumn<bool>("valve");
        QTest::addColumn<bool>("garageDoor");
        for (const char *type : {"1", "2", "3", "4", "7", "9"})
            QTest::newRow(type) << type << true << false << false << false;
        QTest::newRow("5") << "5" << false << true << false << false;
        QTest::newRow("6") << "6" << true << true << false << false;
        QTest::newRow("400") << "400" << false << false << true << false;
        QTest::newRow("500") << "500" << false << false << false << true;
        for (const char *type : {"01", "8", "10", "401", "402", "600", "101"})
            QTest::newRow(type) << type << false << false << false << false;
    }

    // Sorted by code unit, so "Zebra" comes before "apple"; each location once.
    void locationListsByKind()
    {
        QFETCH(QString, type);
        QFETCH(bool, light);
        QFETCH(bool, outlet);
        QFETCH(bool, valve);
        QFETCH(bool, garageDoor);
        // "apple" comes first and twice, so the expected order needs both the sorting and the
        // removal of repeats.
        DeviceManager manager(
            deviceList({device("1", "apple", type), device("2", "Zebra", type), device("3", "apple", type)}));
        const QStringList both {"Zebra", "apple"};
        QCOMPARE(manager.LocationsNames(), both);
        QCOMPARE(manager.LightLocationsNames(), light ? both : QStringList());
        QCOMPARE(manager.OutletLocationsNames(), outlet ? both : QStringList());
        QCOMPARE(manager.ValveLocationsNames(), valve ? both : QStringList());
        QCOMPARE(manager.GarageDoorLocationsNames(), garageDoor ? both : QStringList());
        // Empty for each type in the table, the valves and their neighbours 401 and 402 included.
        QCOMPARE(manager.IrrigationLocations(), QStringList());
    }

    // "0101" is refused because thermostat types are compared as text, unlike device ids, where a
    // leading zero makes no difference.
    void thermostatSet_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("listed");
        for (const char *type : {"101", "104", "105", "106", "107", "109"})
            QTest::newRow(type) << type << true;
        for (const char *type : {"103", "102", "1", "0101"})
            QTest::newRow(type) << type << false;
    }

    void thermostatSet()
    {
        QFETCH(QString, type);
        QFETCH(bool, listed);
        DeviceManager manager(deviceList({device("20", "Hall", type, field("NAME", "Hall Stat"))}));
        // Despite the name of the method, the list holds the NAME of the device, "Hall Stat", and
        // not its location, "Hall". ThermostatId() is asked with that same name.
        QCOMPARE(manager.ThermostatLocations(), listed ? QStringList {"Hall Stat"} : QStringList());
        QCOMPARE(manager.ThermostatId(QStringLiteral("Hall Stat")), listed ? QStringLiteral("20") : QString());
    }

    // The name is the key, so a second thermostat with the same name cannot be reached through it:
    // "Stat" leads to 20, and 21 is left out even though its type and location differ.
    void thermostatNameListedOnceUnderItsFirstId()
    {
        DeviceManager manager(deviceList({
            device("20", "Hall", "101", field("NAME", "Stat")),
            device("21", "Den", "109", field("NAME", "Stat")),
            device("22", "Den", "104", field("NAME", "Den Stat")),
        }));
        QCOMPARE(manager.ThermostatLocations(), (QStringList {"Stat", "Den Stat"}));
        QCOMPARE(manager.ThermostatId(QStringLiteral("Stat")), QStringLiteral("20"));
        QCOMPARE(manager.ThermostatId(QStringLiteral("Den Stat")), QStringLiteral("22"));
    }

    void cameraCommandStore()
    {
        // Types 600 and 601 both make a camera, known by its C text: entries 30 and 31 become one
        // camera "porch", and the location "Porch" plays no part. Entry 33 has a C text too, but
        // type 1 makes it no camera.
        DeviceManager manager(deviceList({
            device("30", "Porch", "600", field("C", "porch")),
            device("31", "Porch", "601", field("C", "porch")),
            device("32", "Yard", "600", field("C", "Yard")),
            device("33", "Gate", "1", field("C", "gate")),
        }));
        QCOMPARE(sorted(manager.Webcams().value()), QStringLiteral("Yard|porch"));

        // The value holds "=" and "," so that a store which splits its text at such signs would
        // return only a piece of it.
        const QString url = QStringLiteral("/video.cgi?user=a,res=2");
        manager.SetWebcamsCommand(QStringLiteral("porch"), QStringLiteral("URL"), QStringLiteral("/old"));
        // Setting the same key again replaces the value; "/old" must not come back.
        manager.SetWebcamsCommand(QStringLiteral("porch"), QStringLiteral("URL"), url);
        QCOMPARE(manager.GetWebcamsCommand(QStringLiteral("porch"), QStringLiteral("URL")), url);
        // A key that was never set and a camera that was never answered both give an empty text,
        // so the caller cannot tell the two apart.
        QCOMPARE(manager.GetWebcamsCommand(QStringLiteral("porch"), QStringLiteral("H")), QString());
        QCOMPARE(manager.GetWebcamsCommand(QStringLiteral("Yard"), QStringLiteral("URL")), QString());

        // Only cameras of the list take answers.
        manager.SetWebcamsCommand(QStringLiteral("gate"), QStringLiteral("URL"), url);
        QCOMPARE(manager.GetWebcamsCommand(QStringLiteral("gate"), QStringLiteral("URL")), QString());
        QCOMPARE(sorted(manager.Webcams().value()), QStringLiteral("Yard|porch"));
    }

    void statusChangeUpdatesTheManagersRecord()
    {
        DeviceManager manager(demoHouse());
        // "012" reads as 12, so the change reaches the record that the list calls "12". The
        // pointer returned is the stored record itself, not a copy.
        const std::shared_ptr<dalvo::Device> changed
            = manager.DeviceSwitchStatusChange(QStringLiteral("012"), QStringLiteral("80"));
        QCOMPARE(changed, manager.GetDevice(QStringLiteral("12")));
        QCOMPARE(changed->m_status, 80);

        // An unknown id and an empty one both give a null pointer. The loop below then checks that
        // neither call touched another record.
        QVERIFY(!manager.DeviceSwitchStatusChange(QStringLiteral("99"), QStringLiteral("1")));
        QVERIFY(!manager.DeviceSwitchStatusChange(QString(), QStringLiteral("1")));
        for (const char *id : {"1", "4", "5", "6", "8", "10", "11", "13", "14", "15"})
            QCOMPARE(manager.GetDevice(id)->m_status, 0);
        QCOMPARE(changed->m_status, 80);
    }

    // Each lookup has its own way of saying no: 0, a null pointer, an empty optional, an empty
    // text, or "6666" for a device type. Names are matched with their case, so "first floor" does
    // not find "First Floor".
    void notFoundAnswers()
    {
        DeviceManager manager(demoHouse());
        QCOMPARE(manager.GroupIdType(QStringLiteral("Attic")), 0);
        QCOMPARE(manager.GroupLocations(QStringLiteral("first floor")), nullptr);
        QCOMPARE(manager.GroupLocations(QString()), nullptr);
        QCOMPARE(manager.LocationDevices(QStringLiteral("living room")), std::nullopt);
        QCOMPARE(manager.LocationDevicesNames(QStringLiteral("Attic")), std::nullopt);
        QCOMPARE(manager.DeviceItemName(99), std::nullopt);
        QCOMPARE(manager.DeviceItemName(0), std::nullopt);
        QCOMPARE(manager.DeviceItemType(QStringLiteral("99")), QStringLiteral("6666"));
        QCOMPARE(manager.DeviceItemType(QString()), QStringLiteral("6666"));
        QCOMPARE(manager.GetDevice(QStringLiteral("99")), nullptr);
        QCOMPARE(manager.ThermostatId(QStringLiteral("Stat")), QString());
        QCOMPARE(manager.GetWebcamsCommand(QStringLiteral("porch"), QStringLiteral("URL")), QString());
        // Asking for something unknown is an ordinary event and writes nothing to the log.
        QCOMPARE(Logger::CommLog(), QStringList());
    }

    void unreadableListGivesEmptyManager_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("logsError");
        // One complete entry with a group and a camera. In the broken documents it is read before
        // the error is met, so anything kept from it would show in the groups, cameras or records.
        const QString den = device("1", "Den", "600", field("GN", "Main") + field("C", "cam"));
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blank") << "  \n" << true;
        QTest::newRow("no XML") << "1=Den,2=Light" << true;
        QTest::newRow("unterminated") << "<Devices>" + den << true;
        // Entries already taken in are thrown away when the document breaks later: the manager
        // holds the whole list or nothing.
        QTest::newRow("broken after a whole entry") << "<Devices>" + den + "<Device><ID>2</Devices>" << true;
        QTest::newRow("second root") << deviceList({den}) + "<Devices/>" << true;
        QTest::newRow("undeclared entity")
            << "<Devices>" + den + "<Device><NAME>&lamp;</NAME></Device></Devices>" << true;
        // Well-formed documents without a usable device are not refused; they give the same empty
        // manager but leave the log alone. A root with another name counts as having no devices.
        QTest::newRow("no entries") << "<?xml version=\"1.0\"?><Devices/>" << false;
        QTest::newRow("other root") << "<House>" + den + "</House>" << false;
    }

    void unreadableListGivesEmptyManager()
    {
        QFETCH(QString, xml);
        QFETCH(bool, logsError);
        DeviceManager manager(xml);
        QCOMPARE(manager.Refused(), logsError);
        QCOMPARE(manager.GNames(), QStringList());
        QCOMPARE(manager.GroupNames(), std::nullopt);
        QCOMPARE(manager.Webcams(), std::nullopt);
        QCOMPARE(manager.LocationsNames(), QStringList());
        QCOMPARE(manager.GetDevice(QStringLiteral("1")), nullptr);
        QCOMPARE(manager.DeviceItemType(QStringLiteral("1")), QStringLiteral("6666"));
        QCOMPARE(manager.GroupLocations(QStringLiteral("Main")), nullptr);
        // One line for each refused list, however many entries were read before the error.
        QCOMPARE(Logger::CommLog().size(), logsError ? 1 : 0);
        if (logsError)
            QVERIFY(Logger::CommLog().first().contains(QStringLiteral(" - <Error> ")));
    }

    void documentTypeIsRefused_data()
    {
        QTest::addColumn<QString>("prolog");
        QTest::addColumn<int>("references"); // of &room; in the first entry's location
        // The byte order mark stands before the XML declaration, so a search for the document type
        // has to get past it.
        QTest::newRow("declared entity") << QChar(0xFEFF)
                + QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE Devices [<!ENTITY room \"Den\">]>")
                                         << 1;
        QTest::newRow("nested entities") << QStringLiteral(
            "<!DOCTYPE Devices [<!ENTITY a \"&room;&room;&room;&room;\"><!ENTITY room \"Den\"><!ENTITY b "
            "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]>")
                                         << 1;
        QTest::newRow("external subset") << QStringLiteral("<!DOCTYPE Devices SYSTEM \"devices.dtd\">") << 1;
        // Each level names the one below it ten times: l1 is 10 copies of "ha", l9 is 10 to the
        // 9th copies, about two billion characters. The test can only finish quickly if the list
        // is refused before anything is expanded.
        QString laughs = QStringLiteral("<!DOCTYPE Devices [<!ENTITY l0 \"ha\">");
        for (int level = 1; level <= 9; ++level)
            laughs += QStringLiteral("<!ENTITY l%1 \"%2\">")
                          .arg(level)
                          .arg(QStringLiteral("&l%1;").arg(level - 1).repeated(10));
        QTest::newRow("billion laughs") << laughs + QStringLiteral("<!ENTITY room \"&l9;\">]>") << 1;
        // No nesting here: one entity of 50,000 characters used 2,000 times would grow to 100
        // million characters.
        QTest::newRow("quadratic blow-up")
            << QStringLiteral("<!DOCTYPE Devices [<!ENTITY room \"%1\">]>").arg(QString(50000, u'a')) << 2000;
        QTest::newRow("external entity") << QStringLiteral(
            "<!DOCTYPE Devices [<!ENTITY room SYSTEM \"file:///etc/hostname\">]>")
                                         << 1;
        // With 0 references the location is plain "Den". The declaration alone, with a public id
        // or an empty pair of brackets, is enough for a refusal.
        QTest::newRow("public id") << QStringLiteral("<!DOCTYPE Devices PUBLIC \"-//Home//Devices\" \"d.dtd\">") << 0;
        QTest::newRow("empty internal subset") << QStringLiteral("<!DOCTYPE Devices []>") << 0;
    }

    void documentTypeIsRefused()
    {
        QFETCH(QString, prolog);
        QFETCH(int, references);
        // Only the first entry uses the entity. The second is plain, so its absence below shows
        // that the whole list was dropped and not just the entry with the reference.
        const QString location = references > 0 ? QStringLiteral("&room;").repeated(references) : QStringLiteral("Den");
        DeviceManager manager(prolog + deviceList({device("1", location, "1"), device("2", "Hall", "1")}));
        QVERIFY(manager.Refused());
        QCOMPARE(manager.GNames(), QStringList());
        QCOMPARE(manager.LocationsNames(), QStringList());
        QCOMPARE(manager.GetDevice(QStringLiteral("2")), nullptr);
        QCOMPARE(Logger::CommLog().size(), 1);
        QVERIFY(Logger::CommLog().first().contains(QStringLiteral(" - <Error> ")));
    }

    // A bare declaration names the root and nothing else.
    void bareDocumentTypeIsRead_data()
    {
        // These are the forms that pass: a name and nothing more, with white space allowed before
        // the closing sign. The name is not compared with the real root, so "House" is accepted
        // before a Devices element.
        QTest::addColumn<QString>("prolog");
        QTest::newRow("bare") << QStringLiteral("<!DOCTYPE Devices>");
        QTest::newRow("after the declaration")
            << QChar(0xFEFF) + QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE Devices >\n");
        QTest::newRow("other root name") << QStringLiteral("<!DOCTYPE House>");
    }

    void bareDocumentTypeIsRead()
    {
        QFETCH(QString, prolog);
        DeviceManager manager(prolog + deviceList({device("1", "Den", "1", field("GN", "Main"))}));
        QVERIFY(!manager.Refused());
        QCOMPARE(manager.GNames(), QStringList {"Main"});
        QCOMPARE(manager.LocationDevices(QStringLiteral("Den")), QStringList {"1"});
        QCOMPARE(Logger::CommLog(), QStringList());
    }

    void deepOrCrowdedListIsRefused_data()
    {
        QTest::addColumn<QString>("xml");
        // Wraps text in that many b elements, one inside another; 0 levels would give the bare
        // text.
        const auto nested = [](int levels, const QString &text) {
            return QStringLiteral("<b>").repeated(levels) + text + QStringLiteral("</b>").repeated(levels);
        };
        // The names a0, a1 and so on differ because XML forbids the same attribute twice in a tag;
        // repeated names would be refused for that reason and not for their number.
        const auto attributes = [](int count) {
            QString text;
            for (int i = 0; i < count; ++i)
                text += QStringLiteral(" a%1=\"\"").arg(i);
            return text;
        };
        // Well inside the limits in each row that has it, and the id the test looks for: it must
        // be missing, whether it stands before or after the offending part.
        const QString hall = device("2", "Hall", "1");
        // List, device and field are three levels.
        QTest::newRow("60,000 levels in a name")
            << deviceList({device("1", "Den", "1", field("NAME", nested(60000, "Lamp"))), hall});
        // List, device and NAME use three levels, so MaxDepth - 2 more make MaxDepth + 1, the
        // smallest depth that must be refused.
        QTest::newRow("one level too many in a name") << deviceList(
            {device("1", "Den", "1", field("NAME", nested(dalvo::DeviceListReader::MaxDepth - 2, "Lamp"))), hall});
        // The depth limit also holds in elements that the reader would otherwise pass over.
        QTest::newRow("too deep outside any device")
            << deviceList({hall}).replace("</Devices>", "<Other>" + nested(20, QString()) + "</Other></Devices>");
        QTest::newRow("160,000 attributes")
            << "<Devices><Device" + attributes(160000) + "><ID>1</ID></Device>" + hall + "</Devices>";
        // Built from the constant, so the row stays exactly one past the limit if the limit
        // changes. The attributes sit on the root, which shows that the count is not confined to
        // devices.
        QTest::newRow("one attribute too many")
            << "<Devices" + attributes(dalvo::DeviceListReader::MaxAttributes + 1) + ">" + hall + "</Devices>";
        // A ">" inside quotes does not end the tag. A count that stopped there would see only note
        // and miss the 20 attributes after it.
        QTest::newRow("attributes after a quoted >")
            << "<Devices><Device note='>'" + attributes(20) + "/>" + hall + "</Devices>";
    }

    void deepOrCrowdedListIsRefused()
    {
        QFETCH(QString, xml);
        DeviceManager manager(xml);
        QVERIFY(manager.Refused());
        QCOMPARE(manager.GetDevice(QStringLiteral("2")), nullptr);
        QCOMPARE(manager.GNames(), QStringList());
        QCOMPARE(Logger::CommLog().size(), 1);
        QVERIFY(Logger::CommLog().first().contains(QStringLiteral(" - <Error> ")));
    }

    // What is within the limits reads as before: the text of markup inside a
    // field is part of the field.
    void markupWithinTheLimitsIsRead_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("name");
        // Devices, Device, NAME and the five elements b, i, u, s and q are eight levels. The text
        // pieces join to " Lamp North ", the comment adds nothing, and trimming the ends gives
        // "Lamp North".
        QTest::newRow("markup to the deepest level") << deviceList(
            {device("1", "Den", "1", "<NAME> <b><i><u><s><q>Lamp</q></s></u></i></b> <b>North</b><!-- c --> </NAME>")})
                                                     << "Lamp North";
        // Trimming has to wait until the pieces are joined. Trimming "Lamp " by itself would give
        // "LampNorth".
        QTest::newRow("white space before markup")
            << deviceList({device("1", "Den", "1", "<NAME>Lamp <b>North</b></NAME>")}) << "Lamp North";
        // The first piece equals the name in the entry before, which invites sharing that text;
        // the "s" that follows must still be added, and only to this entry.
        QTest::newRow("text the entry before has, then markup") << deviceList(
            {device("2", "Hall", "1", "<NAME>Lamp</NAME>"), device("1", "Den", "1", "<NAME>Lamp<b>s</b></NAME>")})
                                                                << "Lamps";
        QTest::newRow("a handful of attributes")
            << "<Devices a='1' b=\"2\" c='3' d='4' e='5' f='6' g='7' h='8'><Device id='1'>"
               "<ID>1</ID><LOCATION>Den</LOCATION><TYPE>1</TYPE><NAME x='y'>Lamp</NAME></Device></Devices>"
            << "Lamp";
        // Only attributes inside a tag count towards the limit. The "=" signs here stand in a
        // processing instruction, a comment, a quoted value, plain text and a CDATA section, where
        // a count of bare signs would refuse the list. The text and the CDATA section join into
        // one name.
        QTest::newRow("equals signs outside tags")
            << "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><?pi a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9?>"
               "<!-- a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 --><Devices>"
                + device(
                    "1", "Den", "1",
                    "<NAME note='a=b=c=d=e=f=g=h=i=j'>a=b=c=d=e=f=g=h=i=j<![CDATA[=<x=y=z=w=v=u=t=s=r=q>]]></NAME>")
                + "</Devices>"
            << "a=b=c=d=e=f=g=h=i=j=<x=y=z=w=v=u=t=s=r=q>";
    }

    void markupWithinTheLimitsIsRead()
    {
        QFETCH(QString, xml);
        QFETCH(QString, name);
        DeviceManager manager(xml);
        QCOMPARE(Logger::CommLog(), QStringList());
        QVERIFY(!manager.Refused());
        QCOMPARE(manager.DeviceItemName(1), name);
        QCOMPARE(manager.LocationDevices(QStringLiteral("Den")), QStringList {"1"});
    }

    // The list is read a piece at a time: wherever a piece ends, what follows
    // the root is judged as in one read, and a letter cut in two stays whole.
    void longListReadAsOneText_data()
    {
        // After the root's end a comment is allowed, but an element or text is an error, even when
        // it arrives in a later piece than the end tag.
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        QTest::newRow("another element after the root") << "<x/>" << true;
        QTest::newRow("text after the root") << "tail" << true;
        QTest::newRow("a comment after the root") << "<!-- end -->" << false;
        QTest::newRow("nothing after the root") << "" << false;
    }

    void longListReadAsOneText()
    {
        QFETCH(QString, after);
        QFETCH(bool, refused);
        // The root's end falls on every position around each of the first
        // multiples of 16 KiB: no reading in pieces of those sizes escapes.
        const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Devices>")
            + device("1", "Caf\u00e9", "1", field("NAME", QStringLiteral("\u20ac") + QString(20, u'\u00e9')));
        const QByteArray start = head.toUtf8();
        const QByteArray end = "</Devices>" + after.toUtf8();
        for (const qsizetype boundary : {16 * 1024, 32 * 1024, 64 * 1024, 128 * 1024}) {
            // The range starts early enough for the whole of end, including what follows the root,
            // to lie before the boundary, and it runs until the root ends two bytes past it.
            for (qsizetype shift = -qsizetype(end.size()) - 2; shift <= 2; ++shift) {
                // The loop makes many managers within one data row, and init() runs only once for
                // the row.
                Logger::clear();
                // The 10 is the length of "</Devices>". The blanks fill up so that the root ends
                // exactly at boundary + shift: with 16384 and shift -1, its last byte is the last
                // but one of the piece.
                const QByteArray xml = start + QByteArray(boundary + shift - start.size() - 10, ' ') + end;
                // With round brackets this line would declare a function that takes a
                // QByteArrayView; the braces make it an object.
                const DeviceManager manager {QByteArrayView(xml)};
                QCOMPARE(manager.Refused(), refused);
                QCOMPARE(Logger::CommLog().size(), refused ? 1 : 0);
                if (refused)
                    QVERIFY(Logger::CommLog().first().contains(
                        QStringLiteral("<Error> Extra content at end of document.")));
                else
                    QCOMPARE(manager.DeviceItemName(1), QStringLiteral("\u20ac") + QString(20, u'\u00e9'));
            }
        }
        // A letter of two bytes cut by the end of a piece: its first byte
        // falls on each position around the same multiples.
        const QByteArray open = "<Devices><Device><ID>1</ID><TYPE>1</TYPE><NAME>";
        for (const qsizetype boundary : {16 * 1024, 32 * 1024, 64 * 1024, 128 * 1024}) {
            // At boundary - 1 the first letter is cut, its 0xC3 in one piece and its 0xA9 in the
            // next. At boundary - 3 the same happens to the second letter.
            for (qsizetype at = boundary - 3; at <= boundary + 1; ++at) {
                const QByteArray xml
                    = open + QByteArray(at - open.size(), 'a') + "\xc3\xa9\xc3\xa9</NAME></Device></Devices>";
                const DeviceManager manager {QByteArrayView(xml)};
                QCOMPARE(manager.DeviceItemName(1), QString(at - open.size(), u'a') + QStringLiteral("\u00e9\u00e9"));
            }
        }
    }

    // Entries written "<Device >" escape the count that makes room, so every
    // index grows as they are read; ids come in no order, one of them twice.
    void entriesBeyondTheCountAreIndexed()
    {
        constexpr int count = 300;
        constexpr int rooms = 97;
        // 7919 and 300 share no divisor, so each id from 0 to 299 comes up exactly once, in
        // scattered order: 0, 119, 238, 57 and so on. A count that shares a divisor with 7919
        // would repeat some ids and leave out others.
        const auto idAt = [](int at) { return at * 7919 % count; };
        QStringList devices;
        for (int at = 0; at < count; ++at) {
            devices.append(QStringLiteral("<Device ><ID>%1</ID><LOCATION>Room %2</LOCATION><TYPE>1</TYPE>"
                                          "<NAME>Lamp %1</NAME></Device>")
                               .arg(idAt(at))
                               .arg(idAt(at) % rooms));
        }
        // Comes last, so it replaces the record of 5 and adds a second "5" to the end of Room 5.
        devices.append(device("5", "Room 5", "2", field("NAME", "Again")));
        DeviceManager manager(deviceList(devices));
        for (int id = 0; id < count; ++id)
            QCOMPARE(manager.DeviceItemName(id), id == 5 ? QStringLiteral("Again") : "Lamp " + QString::number(id));
        // The expected ids are worked out in the order of the entries, not by number, because that
        // is the order in which a location lists its devices.
        for (int room = 0; room < rooms; ++room) {
            QStringList ids;
            for (int at = 0; at < count; ++at) {
                if (idAt(at) % rooms == room)
                    ids.append(QString::number(idAt(at)));
            }
            if (room == 5)
                ids.append(QStringLiteral("5"));
            QCOMPARE(manager.LocationDevices("Room " + QString::number(room)), ids);
        }
        QCOMPARE(manager.LocationsNames().size(), rooms);
        // Sorting the answer again must change nothing. The order is by text, so "Room 10" comes
        // before "Room 2".
        QCOMPARE(manager.LocationsNames().join(u'|'), sorted(manager.LocationsNames()));
        // The remainders run from 0 to 96, so this is the first room that does not exist.
        QCOMPARE(manager.LocationDevices(QStringLiteral("Room 97")), std::nullopt);
    }

    // Every entry a new location and every tenth a new group. How long it
    // takes is the benchmark's to measure.
    void largeListIsIndexedWhole()
    {
        constexpr int count = 100000;
        QStringList devices;
        devices.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QString n = QString::number(i);
            // Type 6 makes each entry a light and an outlet, which fills both of those indexes.
            // The division drops the remainder, so entries 99990 to 99999 share "Group 9999".
            devices.append(device(n, "Room " + n, "6", field("GN", "Group " + QString::number(i / 10))));
        }
        const QString xml = deviceList(devices);
        DeviceManager manager(xml);
        QCOMPARE(manager.LocationsNames().size(), count);
        QCOMPARE(manager.OutletLocationsNames().size(), count);
        QCOMPARE(manager.GNames().size(), count / 10);
        QCOMPARE(manager.GroupLocations(QStringLiteral("Group 9999"))->size(), 10);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(DeviceManagerTest)
#include "DeviceManagerTest.moc"
