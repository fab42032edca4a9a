/*
 * Feeds comma-separated answers to an IrrigationController record and compares what its getters
 * return with hand-worked expectations. The helpers above the test class build both sides:
 * answer() writes the message, while zoneIds() and zoneTimes() use the same formulas to write the
 * lists a correct reading gives. The data rows vary one thing at a time, such as the flag, the
 * item ids, the length or the separators. Three further slots cover the controller's own id, a
 * second answer on the same record, and zone numbers out of range.
 */
#include "irrigation/IrrigationController.h"

#include <QTest>

using dalvo::IrrigationController;

namespace {

// The three fixed items, the running zone's time and number, then one
// three-item group per zone: the ids a server sends here are its own.
QString answer(const QString &running, const QString &runningTime, const QString &runningZone, int zones)
{
    // Counting from 0, these are items 0 to 4, so zone n's id lands at item 3n + 3 and its time at
    // 3n + 4. For zone 1 that is items 6 and 7. Adding or removing an item here shifts every zone
    // group.
    QStringList items {"1=10", "20000=50", "10063=" + running, "10002=" + runningTime, "10001=" + runningZone};
    for (int zone = 1; zone <= zones; ++zone)
        items << "1=10"
              << "200000=" + QString::number(20 + zone) << "10002=" + QString::number(zone * 5);
    return items.join(u',');
}

// The list has ZoneCount entries whatever zones is, padded with empty text, because idsOf()
// returns that many and QCOMPARE fails on lists of different length. zoneIds(2) gives "21", "22"
// and then empty entries.
QStringList zoneIds(int zones)
{
    QStringList ids;
    for (int zone = 1; zone <= IrrigationController::ZoneCount; ++zone)
        ids << (zone <= zones ? QString::number(20 + zone) : QString());
    return ids;
}

// Must use the same zone * 5 as answer(), or rows fail though the parsing is right.
QStringList zoneTimes(int zones)
{
    QStringList times;
    for (int zone = 1; zone <= IrrigationController::ZoneCount; ++zone)
        times << (zone <= zones ? QString::number(zone * 5) : QString());
    return times;
}

// Serves for both ids and times, since with no zones the two lists are the same run of empty
// strings.
QStringList emptyZones()
{
    return zoneIds(0);
}

// Takes the list by value, so the caller's copy stays as it was. The list must not be empty, which
// holds for the padded lists used here.
QStringList withFirst(QStringList list, const QString &first)
{
    list[0] = first;
    return list;
}

QStringList idsOf(const IrrigationController &record)
{
    QStringList ids;
    for (int zone = 1; zone <= IrrigationController::ZoneCount; ++zone)
        ids << record.ZoneID(zone);
    return ids;
}

QStringList timesOf(const IrrigationController &record)
{
    QStringList times;
    for (int zone = 1; zone <= IrrigationController::ZoneCount; ++zone)
        times << record.ZoneTime(zone);
    return times;
}

} // namespace

class IrrigationControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // The order of the values in a row must follow the order of the columns, and updateStatus()
    // fetches them by these names and types.
    void updateStatus_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("runningTime");
        QTest::addColumn<QString>("runningZone");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("times");

        // Zone 3 is sent as id 23 and time 15, while the running time 125 comes from its own item
        // ahead of the groups.
        QTest::newRow("zone 3 running, nine zones") << answer("1", "125", "3", 9) << true << "125"
                                                    << "3" << zoneIds(9) << zoneTimes(9);
        QTest::newRow("only the fixed items") << "1=10,20000=50,10063=1" << true << ""
                                              << "" << emptyZones() << emptyZones();
        // A controller that is not running still has its zone groups read, so ids and times are
        // expected in full.
        QTest::newRow("flag 0 is not running") << answer("0", "", "", 9) << false << ""
                                               << "" << zoneIds(9) << zoneTimes(9);
        QTest::newRow("flag 2 is not running") << answer("2", "", "", 2) << false << ""
                                               << "" << zoneIds(2) << zoneTimes(2);
        QTest::newRow("empty flag is not running") << "1=10,20000=50,10063=" << false << ""
                                                   << "" << emptyZones() << emptyZones();
        QTest::newRow("flag compared as text, 01 is not running") << "1=10,20000=50,10063=01" << false << ""
                                                                  << "" << emptyZones() << emptyZones();
        // The tenth group carries id 30 and time 50, and neither may appear. The running zone "10"
        // is still kept, as it is plain text and not checked against the zones read.
        QTest::newRow("a tenth zone group is ignored") << answer("1", "60", "10", 10) << true << "60"
                                                       << "10" << zoneIds(9) << zoneTimes(9);
        // The group's leading item becomes "x" with no equals sign, and zone ids arrive as "=21"
        // with nothing before it. The values are still found, so position alone decides the field.
        const QString otherIds = answer("1", "125", "3", 9)
                                     .replace("1=10,", "x,")
                                     .replace("200000=", "=")
                                     .replace("10002=", "7=")
                                     .replace("10001=", "abc=");
        QTest::newRow("ids at positions 4 and on do not matter") << otherIds << true << "125"
                                                                 << "3" << zoneIds(9) << zoneTimes(9);
        QTest::newRow("swapped items swap their fields")
            << answer("1", "125", "3", 9).replace("200000=21,10002=5", "10002=5,200000=21") << true << "125"
            << "3" << withFirst(zoneIds(9), "5") << withFirst(zoneTimes(9), "21");
        // section() with -2 drops the last item, zone 3's time. Its id 23 has already arrived and
        // is kept, so three ids but two times are expected.
        QTest::newRow("cut off inside zone 3's group")
            << answer("1", "125", "2", 3).section(u',', 0, -2) << true << "125"
            << "2" << zoneIds(3) << zoneTimes(2);
        QTest::newRow("a second = cuts the value") << "1=10,20000=50,10063=1,10002=12=5,10001=1=x" << true << "12"
                                                   << "1" << emptyZones() << emptyZones();
        // The leading space and zero, the word and the colon must survive: values are neither
        // trimmed nor converted to numbers.
        QTest::newRow("values kept as they came")
            << "1=10,20000=50,10063=1,10002= 0125,10001=zone,1=10,200000=21,10002=1:30" << true << " 0125"
            << "zone" << withFirst(emptyZones(), "21") << withFirst(emptyZones(), "1:30");
        QTest::newRow("empty message") << "" << false << ""
                                       << "" << emptyZones() << emptyZones();
        QTest::newRow("no separators at all") << "garbage" << false << ""
                                              << "" << emptyZones() << emptyZones();
        QTest::newRow("only separators") << ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,," << false << ""
                                         << "" << emptyZones() << emptyZones();
    }

    void updateStatus()
    {
        QFETCH(QString, message);
        QFETCH(bool, running);
        QFETCH(QString, runningTime);
        QFETCH(QString, runningZone);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, times);

        IrrigationController record(QStringLiteral("50"));
        record.UpdateStatus(message);
        QCOMPARE(record.IsRunning(), running);
        QCOMPARE(record.RunningZoneTime(), runningTime);
        QCOMPARE(record.RunningZone(), runningZone);
        QCOMPARE(idsOf(record), ids);
        QCOMPARE(timesOf(record), times);
        // The id given to the constructor must outlast any message, including the empty and
        // malformed ones.
        QCOMPARE(record.CID(), QStringLiteral("50"));
    }

    // The second item here says 99, unlike in the table, where it matches the constructor's 50 and
    // could not show an overwrite.
    void controllerIdComesFromTheConstructorOnly()
    {
        IrrigationController record(QStringLiteral("50"));
        record.UpdateStatus(QStringLiteral("1=10,20000=99,10063=1"));
        QCOMPARE(record.CID(), QStringLiteral("50"));
    }

    // The second answer has one zone after nine, so zone 2's id must go from "22" back to empty
    // text and not linger.
    void laterAnswerReplacesEveryReadField()
    {
        IrrigationController record(QStringLiteral("50"));
        record.UpdateStatus(answer("1", "125", "3", 9));
        record.UpdateStatus(answer("0", "", "", 1));
        QVERIFY(!record.IsRunning());
        QCOMPARE(record.RunningZone(), QString());
        QCOMPARE(record.RunningZoneTime(), QString());
        QCOMPARE(idsOf(record), zoneIds(1));
        QCOMPARE(timesOf(record), zoneTimes(1));
    }

    // The record is filled first, so empty text can only come from the zone number being out of
    // range and not from missing data.
    void zoneNumbersOutsideOneToTenGiveEmptyText()
    {
        IrrigationController record(QStringLiteral("50"));
        record.UpdateStatus(answer("1", "125", "3", 9));
        for (int zone : {-1, 0, IrrigationController::ZoneCount + 1}) {
            QCOMPARE(record.ZoneID(zone), QString());
            QCOMPARE(record.ZoneTime(zone), QString());
        }
    }
};

QTEST_GUILESS_MAIN(IrrigationControllerTest)
#include "IrrigationControllerTest.moc"
