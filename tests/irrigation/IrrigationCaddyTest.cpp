/*
 * Tests the irrigation panel against a FakeHouse: the requests it sends, the rows it fills, and
 * how it reacts to status reports. PanelRig loads a house, builds the panel over it and forwards
 * the house's status broadcasts, so a test can play user steps or receive a message and then read
 * requests and rows. The panel has ten rows but talks to the controller about the first nine only,
 * a difference that many expected values depend on. The refresh timer runs on a manual clock.
 */
#include "irrigation/IrrigationCaddy.h"

#include "FakeHouse.h"
#include "LogLines.h"
#include "ManualClock.h"
#include "house/StatusChangeEventArgs.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

// A status request has nine entries whatever is assigned: zones without a device keep their place
// with an empty id. The ^ closes the request as a whole, not each entry.
const QString StatusOfZones21To23 = QStringLiteral(
    "1=10,20000=21,10001=S,1=10,20000=22,10001=S,1=10,20000=23,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,"
    "1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S^");

// Zones as "id:zone number[:name]", all irrigation devices of one controller.
QString house(const QStringList &zones)
{
    // The third part is optional, so "21:1" becomes device 21, zone 1, named z21, while
    // "21:1:Lawn" brings its own name. All devices share one C value, which makes them zones of
    // the same controller.
    QString xml = QStringLiteral("<Devices>");
    for (const QString &zone : zones) {
        const QStringList fields = zone.split(u':');
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>Yard</LOCATION><TYPE>10</TYPE><NAME>%2</NAME>"
                              "<C>Caddy</C><CID>%3</CID></Device>")
                   .arg(fields.at(0), fields.value(2, QStringLiteral("z") + fields.at(0)), fields.at(1));
    }
    return xml + QStringLiteral("</Devices>");
}

// A status answer: the fixed items, the running zone, then zones 21 and up
// with the given times.
QString answer(const QString &controller, const QString &running, const QString &runningTime,
               const QString &runningZone, const QStringList &times = {})
{
    // For example, answer("21", "1", "125", "3", {"5"}) gives
    // 1=10,20000=21,10063=1,10002=125,10001=3,1=10,200000=21,10002=5. The controller is named with
    // key 20000, the zones behind it with 200000.
    QStringList items {"1=10", "20000=" + controller, "10063=" + running, "10002=" + runningTime,
                       "10001=" + runningZone};
    // The ids count up from 21 whatever zones the panel has. The tests with other zones still
    // expect the times in rows 1, 2, 3 and so on, so a time belongs to a row by its place in the
    // answer.
    for (qsizetype zone = 0; zone < times.size(); ++zone)
        items << "1=10"
              << "200000=" + QString::number(21 + zone) << "10002=" + times.at(zone);
    return items.join(u',');
}

// Nine times, one for each row that a report can move. Row 10 is left over on purpose and shows
// whether it stays untouched.
const QStringList FiveToFortyFive {"5", "10", "15", "20", "25", "30", "35", "40", "45"};

// One fake house and one panel over the given zones, fed every status
// broadcast of the house as a location view does.
struct PanelRig
{
    // The house must be loaded before zones are added: AddZone receives nothing but the id, so
    // number and name of the zone have to come from the house.
    void open(const QStringList &zones)
    {
        hub.load(house(zones));
        panel = std::make_unique<IrrigationCaddy>(hub, clock);
        for (const QString &zone : zones)
            panel->AddZone(zone.section(u':', 0, 0));
        // The panel is the context object of the connection, so the connection ends with the panel
        // and no broadcast reaches a deleted one.
        QObject::connect(&hub, &StatusFeed::statusChange, panel.get(), [this](const StatusChangeEventArgs &event) {
            panel->UpdateNow(event.Identification(), event.DStatus());
        });
    }

    // The requests since the last call, as handed over.
    QStringList sent()
    {
        // Only requests added since the previous call are returned, and the mark is moved on.
        // Calling it once without using the result therefore discards what was sent so far.
        const QStringList requests = hub.requests.mid(seen);
        seen = hub.requests.size();
        return requests;
    }

    QStringList statusTexts() const
    {
        QStringList texts;
        for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone)
            texts << panel->row(zone)->statusText();
        return texts;
    }

    // The rows shown in the running colour; every other row is black.
    QList<int> greenRows() const
    {
        // A row in some third colour is entered with a negative number. It then fails the
        // comparison instead of passing for an idle one.
        QList<int> rows;
        for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone) {
            const QString color = panel->row(zone)->statusColor();
            if (color == IrrigationZoneRow::RunningColor)
                rows << zone;
            else if (color != IrrigationZoneRow::IdleColor)
                rows << -zone;
        }
        return rows;
    }

    QList<int> runTimes() const
    {
        QList<int> times;
        for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone)
            times << panel->row(zone)->runTime();
        return times;
    }

    // The house and the clock are declared before the panel, which is built over them. Members are
    // destroyed in reverse order, so the panel goes first and does not outlive either.
    FakeHouse hub;
    ManualClock clock;
    std::unique_ptr<IrrigationCaddy> panel;
    // Number of requests already handed out by sent().
    qsizetype seen = 0;
};

// Steps of a user: "status", "all", "single", "select N", "start", "off".
void play(IrrigationCaddy &panel, const QStringList &steps)
{
    // The number is the second word of a step, so "select 2" picks zone 2. Steps without a number
    // get 0, which their actions do not use.
    for (const QString &step : steps) {
        const QString action = step.section(u' ', 0, 0);
        const int zone = step.section(u' ', 1, 1).toInt();
        if (action == QLatin1String("status"))
            panel.RequestStatus();
        else if (action == QLatin1String("all"))
            panel.chooseAllZones();
        else if (action == QLatin1String("single"))
            panel.chooseSingleZone();
        else if (action == QLatin1String("select"))
            panel.selectZone(zone);
        else if (action == QLatin1String("start"))
            panel.pressStart();
        else if (action == QLatin1String("off"))
            panel.pressOff();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

} // namespace

class IrrigationCaddyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    // Each row sets up zones and run times, plays some steps and lists every request expected from
    // them, in order. Starting and stopping are followed by a status request, so the panel soon
    // shows what the controller made of the command.
    void requests_data()
    {
        QTest::addColumn<QStringList>("zones");
        QTest::addColumn<QList<int>>("runTimes"); // zones 1 to 10
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");

        const QStringList example {"21:1", "22:2", "23:3"};
        // Position 0 belongs to zone 1. Zone 2 has time 0 on purpose, to show that a zone set to 0
        // is still sent when it is started.
        const QList<int> exampleTimes {10, 0, 5, 1, 2, 3, 4, 6, 7, 8};
        QTest::newRow("example: status") << example << exampleTimes << QStringList {"status"}
                                         << QStringList {StatusOfZones21To23};
        // Only the three assigned zones appear, with 10, 0 and 5 from their spinners, joined into
        // one request.
        QTest::newRow("example: start all")
            << example << exampleTimes << QStringList {"start"}
            << QStringList {"1=10,20000=21,10000=10,1=10,20000=22,10000=0,1=10,20000=23,10000=5^", StatusOfZones21To23};
        // Starting a single zone sends one entry, and its id has the key 200000, where the start
        // of all zones uses 20000.
        QTest::newRow("example: start one, zone 2 picked")
            << example << exampleTimes << QStringList {"single", "select 2", "start"}
            << QStringList {"1=10,200000=22,10000=0^", StatusOfZones21To23};
        // Unlike the start, the stop covers nine places, those without a device included, each
        // with time 0.
        QTest::newRow("example: stop all")
            << example << exampleTimes << QStringList {"off"}
            << QStringList {"1=10,20000=21,10000=0,1=10,20000=22,10000=0,1=10,20000=23,10000=0,1=10,20000=,10000=0,"
                            "1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,"
                            "1=10,20000=,10000=0^",
                            StatusOfZones21To23};
        // Entering single mode without picking a zone starts zone 1, so there is a default to fall
        // back on.
        QTest::newRow("single mode starts zone 1 unless another is picked")
            << example << exampleTimes << QStringList {"single", "start"}
            << QStringList {"1=10,200000=21,10000=10^", StatusOfZones21To23};
        // Row 10 can be selected but leads to no start command. The status request that follows a
        // start goes out nevertheless.
        QTest::newRow("single mode with only the tenth radio picked starts nothing")
            << example << exampleTimes << QStringList {"single", "select 10", "start"}
            << QStringList {StatusOfZones21To23};
        // Choosing zone 3 and returning to all mode gives the same request as a plain start, so
        // the choice has no effect there.
        QTest::newRow("back in all mode the picked zone does not matter")
            << example << exampleTimes << QStringList {"single", "select 3", "all", "start"}
            << QStringList {"1=10,20000=21,10000=10,1=10,20000=22,10000=0,1=10,20000=23,10000=5^", StatusOfZones21To23};
        // Zone 1 is sent without a device too: its entry has an empty id and the spinner's 10.
        // Zones 3 and 5 to 9, equally unassigned, are left out, and zone 4 brings the fourth time,
        // 1.
        QTest::newRow("start all with zone 1 unassigned")
            << QStringList {"22:2", "24:4"} << exampleTimes << QStringList {"start"}
            << QStringList {"1=10,20000=,10000=10,1=10,20000=22,10000=0,1=10,20000=24,10000=1^",
                            "1=10,20000=,10001=S,1=10,20000=22,10001=S,1=10,20000=,10001=S,1=10,20000=24,10001=S,"
                            "1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,"
                            "1=10,20000=,10001=S^"};

        const QString statusOfZone21 = QStringLiteral(
            "1=10,20000=21,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,"
            "1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S^");
        // Zone 10 has a device here and is still missing from the status, start and stop requests
        // below, so the limit of nine does not depend on whether a zone is assigned.
        const QStringList withZone10 {"21:1", "30:10"};
        QTest::newRow("zone 10 is in no status request")
            << withZone10 << exampleTimes << QStringList {"status"} << QStringList {statusOfZone21};
        QTest::newRow("zone 10 is not started") << withZone10 << exampleTimes << QStringList {"start"}
                                                << QStringList {"1=10,20000=21,10000=10^", statusOfZone21};
        QTest::newRow("zone 10 is not stopped")
            << withZone10 << exampleTimes << QStringList {"off"}
            << QStringList {"1=10,20000=21,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,"
                            "1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,"
                            "1=10,20000=,10000=0^",
                            statusOfZone21};
    }

    void requests()
    {
        QFETCH(QStringList, zones);
        QFETCH(QList<int>, runTimes);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        PanelRig rig;
        rig.open(zones);
        // The times are set through the panel after the zones were added, for all ten rows,
        // whether or not a zone is assigned to them.
        for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone)
            rig.panel->setRunTime(zone, runTimes.at(zone - 1));
        play(*rig.panel, steps);
        QCOMPARE(rig.sent(), expected);
    }

    void addZone_data()
    {
        QTest::addColumn<QStringList>("zones");
        QTest::addColumn<QStringList>("rows"); // "id name" of rows 1 to 10, "" when hidden

        // An empty text stands for a hidden row. Each case starts from ten hidden rows and fills
        // in those it expects.
        const QStringList none(IrrigationCaddy::ZoneCount, QString());
        QStringList three = none;
        three[0] = "21 Lawn";
        three[1] = "22 Beds";
        three[2] = "23 Hedge";
        // The zones are added in the order 3, 1, 2, and the row follows the zone number, not the
        // order of adding.
        QTest::newRow("zones go to the rows of their numbers")
            << QStringList {"23:3:Hedge", "21:1:Lawn", "22:2:Beds"} << three;
        QStringList tenth = none;
        tenth[9] = "30 Orchard";
        QTest::newRow("zone 10 gets row 10") << QStringList {"30:10:Orchard"} << tenth;
        QStringList taken = none;
        taken[0] = "24 Late";
        // Both zones claim number 1. The later one replaces id and name, and the earlier one has
        // no row any more.
        QTest::newRow("a later zone takes the row over") << QStringList {"21:1:Lawn", "24:1:Late"} << taken;
        // The number has to match exactly: 01 gets no row although it reads as 1, and neither do
        // 0, 11, an empty text or a letter.
        QTest::newRow("numbers other than 1 to 10 get no row")
            << QStringList {"25:0", "26:11", "27:01", "28:", "29:x"} << none;
    }

    void addZone()
    {
        QFETCH(QStringList, zones);
        QFETCH(QStringList, rows);
        PanelRig rig;
        rig.open(zones);
        QStringList shown;
        for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone) {
            const IrrigationZoneRow *row = rig.panel->row(zone);
            shown << (row->shown() ? row->zoneId() + u' ' + row->name() : QString());
        }
        QCOMPARE(shown, rows);
        QVERIFY(logHasLine("AddZone[" + zones.first().section(u':', 0, 0) + u']'));
    }

    // Each row gives an optional earlier report, the message under test and the state of all ten
    // rows afterwards.
    void broadcasts_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("statusTexts");
        QTest::addColumn<QList<int>>("greenRows");
        QTest::addColumn<QList<int>>("runTimes");

        const QStringList idle(IrrigationCaddy::ZoneCount, QStringLiteral("Idle"));
        const auto withText = [&idle](int zone, const QString &text) {
            QStringList texts = idle;
            texts[zone - 1] = text;
            return texts;
        };
        // All spinners start at 7, a value that none of the reports contains, so an unmoved
        // spinner can be told from one that was set.
        const QList<int> picked(IrrigationCaddy::ZoneCount, 7);
        // Rows 1 to 9 take the reported times, and row 10 keeps its 7.
        const QList<int> reported {5, 10, 15, 20, 25, 30, 35, 40, 45, 7};
        const QString zone3Runs = answer("21", "1", "125", "3", FiveToFortyFive);

        // 125 seconds are two full minutes and 5 seconds, shown as 2:05 in row 3.
        QTest::newRow("zone 3 runs: 2:05 in green, spinners 1 to 9 moved")
            << "" << zone3Runs << withText(3, "2:05") << QList<int> {3} << reported;
        // Row 10 can show that it is running, with 600 seconds as 10:00, although no reported time
        // is applied to its spinner.
        QTest::newRow("zone 10 runs: shown, its spinner left") << "" << answer("21", "1", "600", "10", FiveToFortyFive)
                                                               << withText(10, "10:00") << QList<int> {10} << reported;
        // A running report that names zone 0 matches no row, so all stay idle, but its zone times
        // are still taken over.
        QTest::newRow("running zone 0: all idle, spinners still moved")
            << "" << answer("21", "1", "125", "0", FiveToFortyFive) << idle << QList<int> {} << reported;
        QTest::newRow("empty running time shows 0:00")
            << "" << answer("21", "1", "", "2", FiveToFortyFive) << withText(2, "0:00") << QList<int> {2} << reported;
        // Text, an empty value and -3 become 0, 12.7 loses its fraction, and the blanks around 8
        // are ignored. The eight times end before row 9, which is set to 0; row 10 keeps its 7.
        // Large values such as 300 are not cut down.
        QTest::newRow("zone times read as whole numbers, none above 0 changed")
            << "" << answer("21", "1", "59", "1", {"abc", "", "12.7", "-3", "300", " 8 ", "2147483647", "241"})
            << withText(1, "0:59") << QList<int> {1}
            << QList<int> {0, 0, 12, 0, 300, 8, IrrigationZoneRow::RunTimeMaximum, 241, 0, 7};
        // The same times as before arrive with the running item at 0. None of them is applied, so
        // all spinners remain at 7.
        QTest::newRow("idle report leaves the spinners")
            << "" << answer("21", "0", "125", "3", FiveToFortyFive) << idle << QList<int> {} << picked;
        // The spinners keep the values of the earlier running report, while text and colour of row
        // 3 go back to idle.
        QTest::newRow("idle report clears the running zone")
            << zone3Runs << answer("21", "0", "", "", FiveToFortyFive) << idle << QList<int> {} << reported;
        // The report names 23, the third zone, as its controller and is accepted. With one time
        // given, row 1 becomes 1 and rows 2 to 9 become 0.
        QTest::newRow("any zone of the panel names a controller")
            << "" << answer("23", "1", "61", "4", {"1"}) << withText(4, "1:01") << QList<int> {4}
            << QList<int> {1, 0, 0, 0, 0, 0, 0, 0, 0, 7};
        // Zone 40 has number 0 and so no row, but the panel still has to recognise a report that
        // carries its id.
        QTest::newRow("so does a zone without a row")
            << "" << answer("40", "1", "61", "4", {"1"}) << withText(4, "1:01") << QList<int> {4}
            << QList<int> {1, 0, 0, 0, 0, 0, 0, 0, 0, 7};
        QTest::newRow("another controller's running report is ignored")
            << "" << answer("99", "1", "125", "3", FiveToFortyFive) << idle << QList<int> {} << picked;
        // Accepting this report would stop the display of zone 3, which belongs to a controller
        // that said nothing.
        QTest::newRow("another controller's idle report is ignored")
            << zone3Runs << answer("99", "0", "", "") << withText(3, "2:05") << QList<int> {3} << reported;
        // The id fits zone 1, but the message is of type 1, a switch. The panel must look at what
        // kind of record it receives, not at the id alone.
        QTest::newRow("a switch status for a zone's id is ignored")
            << zone3Runs << "1=1,200000=21,10001=0" << withText(3, "2:05") << QList<int> {3} << reported;
    }

    void broadcasts()
    {
        QFETCH(QString, before);
        QFETCH(QString, message);
        QFETCH(QStringList, statusTexts);
        QFETCH(QList<int>, greenRows);
        QFETCH(QList<int>, runTimes);
        PanelRig rig;
        // The zones cover the special cases of the table: number 10, whose spinner is not moved,
        // and number 0, which has no row.
        rig.open({"21:1", "22:2", "23:3", "30:10", "40:0"});
        for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone)
            rig.panel->setRunTime(zone, 7);
        // The earlier report goes the same way as the message under test, through the house and
        // its broadcast.
        if (!before.isEmpty())
            rig.hub.receive(before);
        rig.hub.receive(message);
        QCOMPARE(rig.statusTexts(), statusTexts);
        QCOMPARE(rig.greenRows(), greenRows);
        QCOMPARE(rig.runTimes(), runTimes);
    }

    // The controller's own times go back unchanged, however long they are.
    void startSendsTheReportedTimes()
    {
        PanelRig rig;
        rig.open({"21:1", "22:2", "23:3"});
        rig.hub.receive(answer("21", "1", "59", "1", {"300", "2147483647"}));
        // Discards anything requested up to here, so that only the two starts are compared.
        rig.sent();
        // The first start covers all zones, the second, in single mode, zone 1. The third zone had
        // no time in the report and is therefore sent with 0.
        play(*rig.panel, {"start", "single", "start"});
        QCOMPARE(rig.sent(),
                 (QStringList {"1=10,20000=21,10000=300,1=10,20000=22,10000=2147483647,1=10,20000=23,10000=0^",
                               StatusOfZones21To23, "1=10,200000=21,10000=300^", StatusOfZones21To23}));
    }

    void runTimeText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("125") << "125"
                             << "2:05";
        QTest::newRow("59") << "59"
                            << "0:59";
        QTest::newRow("60") << "60"
                            << "1:00";
        QTest::newRow("600") << "600"
                             << "10:00";
        // 6005 seconds are 100 minutes and 5 seconds. There is no hours part, so the minutes
        // simply go on counting.
        QTest::newRow("minutes not limited to 59") << "6005"
                                                   << "100:05";
        QTest::newRow("0") << "0"
                           << "0:00";
        QTest::newRow("empty") << ""
                               << "0:00";
        // Text that is not a number gives 0:00, just like an empty value, and no error is
        // reported.
        QTest::newRow("no number") << "soon"
                                   << "0:00";
        QTest::newRow("fraction dropped") << "125.9"
                                          << "2:05";
        QTest::newRow("blanks around") << " 70 "
                                       << "1:10";
    }

    void runTimeText()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(IrrigationCaddy::MakeRunTimeFormatString(value), text);
    }

    void refreshTimer_data()
    {
        QTest::addColumn<int>("shownAgainAt"); // ms, -1: never
        QTest::addColumn<int>("stopAt"); // ms, -1: never
        QTest::addColumn<QList<int>>("requestsAt");
        QTest::newRow("every 7 s") << -1 << -1 << QList<int> {7000, 14000, 21000, 28000};
        QTest::newRow("Stop ends it") << -1 << 15000 << QList<int> {7000, 14000};
        QTest::newRow("Stop right after showing") << -1 << 0 << QList<int> {};
        // The panel is shown again at 3500 ms, yet the next request comes at 7000 and not at
        // 10500: a running timer is not started anew.
        QTest::newRow("showing again keeps the beat") << 3500 << -1 << QList<int> {7000, 14000, 21000, 28000};
        // After the stop at 8000 ms the panel is shown again at 10000, and no request follows.
        // Stopping is final for this panel.
        QTest::newRow("showing again after Stop does not restart it") << 10000 << 8000 << QList<int> {7000};
    }

    void refreshTimer()
    {
        QFETCH(int, shownAgainAt);
        QFETCH(int, stopAt);
        QFETCH(QList<int>, requestsAt);
        // All times in the table are multiples of this step. A time in between would never equal
        // the loop's clock, and its action would be left out.
        constexpr int Step = 500;
        PanelRig rig;
        rig.open({"21:1", "22:2", "23:3"});
        rig.panel->displayed();
        QList<int> sentAt;
        // The clock advances at the end of each pass, so a request triggered on reaching 7000 ms
        // is found when now is 7000. The loop ends at 30000, after the fourth beat at 28000 and
        // before a fifth at 35000.
        for (int now = 0; now <= 30000; now += Step) {
            // Stopping comes before the look at the requests, and the pass at 0 ms shows that
            // displaying the panel does not itself send one.
            if (now == stopAt)
                rig.panel->Stop();
            if (now == shownAgainAt)
                rig.panel->displayed();
            const QStringList sent = rig.sent();
            if (!sent.isEmpty()) {
                QCOMPARE(sent, QStringList {StatusOfZones21To23});
                sentAt << now;
            }
            rig.clock.advance(Step);
        }
        QCOMPARE(sentAt, requestsAt);
        // The log entry belongs to a beat of the timer, so it must be absent where the panel was
        // stopped before the first one.
        QCOMPARE(logHasLine("Irrigation refresh timerHandler"), !requestsAt.isEmpty());
    }

    // Follows the radio buttons through both start modes. Choosing a mode changes which of them
    // are visible, and the picked zone is kept separately from that.
    void startModes()
    {
        PanelRig rig;
        rig.open({"21:1", "30:10"});
        IrrigationCaddy &panel = *rig.panel;
        const auto visible = [&panel] {
            QList<int> zones;
            for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone) {
                if (panel.row(zone)->radioVisible())
                    zones << zone;
            }
            return zones;
        };
        const auto checked = [&panel] {
            QList<int> zones;
            for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone) {
                if (panel.row(zone)->radioChecked())
                    zones << zone;
            }
            return zones;
        };
        const QList<int> none;
        // Rows 1 to 9 show their radio, even those without a device. Row 10 does not, although
        // zone 30 is assigned to it here.
        const QList<int> all {1, 2, 3, 4, 5, 6, 7, 8, 9};

        QVERIFY(panel.allZonesMode());
        QCOMPARE(visible(), none);
        QCOMPARE(checked(), QList<int> {});
        panel.chooseSingleZone();
        QVERIFY(!panel.allZonesMode());
        QCOMPARE(visible(), all);
        // Nothing was picked before, so entering single mode picks zone 1. This is the default
        // that the start requests above rely on.
        QCOMPARE(checked(), QList<int> {1});
        panel.selectZone(4);
        QCOMPARE(checked(), QList<int> {4});
        panel.chooseAllZones();
        QVERIFY(panel.allZonesMode());
        QCOMPARE(visible(), none);
        // Back in all mode the radios are hidden, but zone 4 stays picked.
        QCOMPARE(checked(), QList<int> {4});
    }
};

QTEST_GUILESS_MAIN(IrrigationCaddyTest)
#include "IrrigationCaddyTest.moc"
