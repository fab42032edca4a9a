/*
 * Runs a LocationView against a fake house and a clock moved by hand, and compares what it sends,
 * which controls it lists and what those controls hear. The tests open the view through Rig, which
 * loads the house's XML, hands the view factories for recording controls and builds it. The
 * controls append their calls to one shared journal, so the order of calls across controls can be
 * compared as a plain string list. Sent requests are read apart from that through Rig::sentBy,
 * which moves the clock to a point after opening and takes what went out since the last read. A
 * test therefore has to ask for its times in ascending order.
 */
#include "location/LocationView.h"

#include "FakeHouse.h"
#include "ManualClock.h"
#include "log/Logger.h"
#include "screens/ScreenStack.h"

#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <stdexcept>

using namespace dalvo;
using dalvo::test::FakeHouse;
using dalvo::test::ManualClock;

namespace {

// Controls with this id throw from UpdateNow and RefreshNeeded; their other calls go through.
const QString FailingId = QStringLiteral("99");
// More than this many milliseconds have to go by before the fake garage door wants a refresh;
// exactly 30000 is still too soon.
constexpr qint64 GarageDoorWait = 30000;

// Devices as "id:type" or "id:type:controller", all in the location "Room".
QString house(const QStringList &devices)
{
    // The house is plain text put together by hand, so ids, types and controllers go in unescaped
    // and have to be free of XML markup and of colons.
    QString xml = QStringLiteral("<Devices>");
    for (const QString &device : devices) {
        const QStringList fields = device.split(u':');
        // The id fills both places of %1: "21:10:north" becomes device 21 of type 10 with the name
        // n21.
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>Room</LOCATION><TYPE>%2</TYPE><NAME>n%1</NAME>")
                   .arg(fields.at(0), fields.at(1));
        // Only a third field gives the device a C element: north for "21:10:north", none for
        // "11:1".
        if (fields.size() > 2)
            xml += QStringLiteral("<C>%1</C>").arg(fields.at(2));
        xml += QStringLiteral("<GN>Ground</GN><GID>3</GID></Device>");
    }
    return xml + QStringLiteral("</Devices>");
}

// The text the hub is expected to send for one device: type "1" and id "11" give
// "1=1,200000=11,10001=2".
QString statusRequest(const QString &type, const QString &id)
{
    return QStringLiteral("1=%1,200000=%2,10001=2").arg(type, id);
}

// Writes every call of the view into the journal as "<device id> <call>".
template<class Control> class Recording : public Control
{
public:
    // The journal is held by reference and shared by the controls of one Rig, so it has to outlive
    // them. The function passed in decides what RefreshNeeded answers, so a control with a wait
    // needs no subclass.
    Recording(QString type, QStringList &journal, std::function<bool()> refreshNeeded)
        : m_type(std::move(type))
        , m_journal(journal)
        , m_refreshNeeded(std::move(refreshNeeded))
    {
    }

    void Init(const QString &deviceId) override
    {
        // Set before recording, so that the entry already reads "11 Init" and not "panel Init".
        m_id = deviceId;
        record(QStringLiteral("Init"));
    }
    QString deviceID() const override { return m_id; }
    QString deviceType() const override { return m_type; }
    DeviceControl::Kind controlKind() const override { return DeviceControl::Kind::Switch; }
    void UpdateNow(const QString &deviceId, const std::shared_ptr<Device> &status) override
    {
        // A null status is written as -1, so the journal can tell "told without a status" from a
        // real value.
        record(QStringLiteral("UpdateNow %1 %2").arg(deviceId).arg(status ? status->m_status : -1));
        // Comes after recording, so the journal shows the call that failed, and before
        // statusTaken, so a failed update does not count as taken.
        failIfAsked();
        // The panel is also told about other devices, and its empty id matches none of them.
        // Writing this-> is needed because statusTaken comes from a base class that depends on the
        // template parameter.
        if (status && deviceId == m_id)
            this->statusTaken();
    }
    bool RefreshNeeded() override
    {
        record(QStringLiteral("RefreshNeeded"));
        failIfAsked();
        return m_refreshNeeded();
    }
    void Stop() override { record(QStringLiteral("Stop")); }
    void UpdateImage() override { record(QStringLiteral("UpdateImage")); }

protected:
    // An empty id marks the panel, so its entries start with "panel " and tests can filter on that
    // word.
    void record(const QString &call) { m_journal << (m_id.isEmpty() ? QStringLiteral("panel") : m_id) + u' ' + call; }

private:
    void failIfAsked() const
    {
        if (m_id == FailingId)
            throw std::runtime_error("fake failure");
    }

    QString m_id;
    QString m_type;
    QStringList &m_journal;
    std::function<bool()> m_refreshNeeded;
};

using FakeControl = Recording<DeviceControl>;

// Records instead of acting: AddZone and RequestStatus send nothing to the hub, so the requests
// read through sentBy are never the panel's.
class FakePanel final : public Recording<IrrigationPanel>
{
public:
    explicit FakePanel(QStringList &journal)
        : Recording(QString(), journal, [] { return false; })
    {
    }

    void AddZone(const QString &zoneId) override { record(QStringLiteral("AddZone ") + zoneId); }
    void RequestStatus() override { record(QStringLiteral("RequestStatus")); }
    void removedFromDisplay() override { record(QStringLiteral("removedFromDisplay")); }
};

// Holds what the view refers to: the hub, the clock and the state its factories use. The factories
// capture this, so a Rig has to stay where it is and outlive the view. Tests declare it before the
// view, and locals are destroyed in reverse order.
struct Rig
{
    // The house loaded and the view of "Room" built.
    std::unique_ptr<LocationView> open(const QStringList &devices)
    {
        // Has to come before build(), which finds the room's devices in the loaded house.
        hub.load(house(devices));
        auto view = std::make_unique<LocationView>(
            hub, hub, clock, LocationPageDetails(QStringLiteral("Room"), QString()),
            [this](const QString &type) { return makeControl(type); },
            [this] { return withPanel ? std::make_unique<FakePanel>(journal) : nullptr; });
        view->build();
        // The clock stands still during build(), so this is also the moment from which a garage
        // door counts its first wait.
        opened = clock.currentMSecsSinceEpoch();
        return view;
    }

    std::unique_ptr<DeviceControl> makeControl(const QString &type)
    {
        // Noted before the refusal below, so the list also holds types for which no control came
        // back.
        asked << type;
        if (unmade.contains(type))
            return nullptr;
        std::function<bool()> refreshNeeded = [] { return false; };
        if (type == QLatin1String("500")) {
            // Each door keeps its own time of the last yes, starting when it was made; mutable
            // lets the lambda move it on. A no leaves it alone, so the wait is not prolonged by
            // being asked too early.
            refreshNeeded = [this, last = clock.currentMSecsSinceEpoch()]() mutable {
                if (clock.currentMSecsSinceEpoch() - last <= GarageDoorWait)
                    return false;
                last = clock.currentMSecsSinceEpoch();
                return true;
            };
        }
        return std::make_unique<FakeControl>(type, journal, std::move(refreshNeeded));
    }

    // What the view sent up to `ms` after opening and since the last call.
    QStringList sentBy(qint64 ms)
    {
        // The time counts from opening, not from the last call: after sentBy(600), sentBy(1199)
        // moves the clock by 599.
        clock.advance(opened + ms - clock.currentMSecsSinceEpoch());
        return hub.sentSince();
    }

    FakeHouse hub;
    ManualClock clock;
    ScreenStack screens;
    QStringList journal;
    // Types the view requested from the control factory, in order.
    QStringList asked;
    // Types for which the factory returns null; fill it before open().
    QStringList unmade;
    // When false, the panel factory returns null; set it before open().
    bool withPanel = true;
    qint64 opened = 0;
};

// The ids of the controls the screen draws as tiles, in their order.
QStringList tileIds(LocationView &view)
{
    QStringList ids;
    QAbstractItemModel *tiles = view.tiles();
    // The role's number belongs to the model, so it is looked up backwards from the name
    // "control".
    const int role = tiles->roleNames().key("control");
    for (int row = 0; row < tiles->rowCount(); ++row)
        ids << tiles->data(tiles->index(row, 0), role).value<DeviceControl *>()->deviceID();
    return ids;
}

// The ids of all listed controls, not just the tiles. The panel shows up as an empty string, since
// its fake is given no id.
QStringList ids(const LocationView &view)
{
    QStringList ids;
    for (QObject *control : view.DevicesList())
        ids << qobject_cast<DeviceControl *>(control)->deviceID();
    return ids;
}

// One reading of a timeline: at atMs after opening, sent is what must have gone out since the step
// before. An empty reading one millisecond before a due time pins the request to that time, as 599
// and 600 do.
struct Step
{
    qint64 atMs;
    QStringList sent;
};

} // namespace

class LocationViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The log is shared by all tests, so error lines left by an earlier one would spoil the counts
    // in the failure test.
    void init() { Logger::clear(); }

    void controlAndRequestPerType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QStringList>("sent");
        // These types get a control and one status request.
        for (const char *type : {"1", "3", "5", "6", "2", "4", "400", "401", "500"})
            QTest::newRow(type) << type << true << QStringList {statusRequest(type, "7")};
        // This type and the camera get a control, yet nothing is sent for them.
        QTest::newRow("2000 event") << "2000" << true << QStringList {};
        QTest::newRow("600 camera") << "600" << true << QStringList {};
        // For these the factory is not even asked, so no control is listed and nothing is sent.
        for (const char *type : {"7", "9", "101", "103", "402", "601", "102"})
            QTest::newRow(type) << type << false << QStringList {};
    }

    void controlAndRequestPerType()
    {
        QFETCH(QString, type);
        QFETCH(bool, control);
        QFETCH(QStringList, sent);
        Rig rig;
        const auto view = rig.open({QStringLiteral("7:") + type});
        QCOMPARE(view->LocationName(), QStringLiteral("Room"));
        QCOMPARE(rig.asked, control ? QStringList {type} : QStringList {});
        QCOMPARE(ids(*view), control ? QStringList {"7"} : QStringList {});
        QCOMPARE(rig.sentBy(LocationView::RefreshIdle), sent);
    }

    void statusRequestTimeline_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QList<Step>>("steps");
        const QString a = statusRequest("1", "11");
        const QString b = statusRequest("1", "12");
        const QString c = statusRequest("1", "13");
        const QString door = statusRequest("500", "40");
        // Requests go out 600 ms apart, starting with the device listed last: 13 at 600, 12 at
        // 1200, 11 at 1800. Nothing follows by 10000, since the fake switches never ask for a
        // refresh.
        QTest::newRow("three switches, the last first")
            << QStringList {"11:1", "12:1", "13:1"}
            << QList<Step> {{599, {}}, {600, {c}}, {1199, {}}, {1200, {b}}, {1799, {}}, {1800, {a}}, {10000, {}}};
        // Device 20 sends nothing but uses up the turn at 1200, so 11 has to wait until 1800.
        QTest::newRow("an event control takes a turn")
            << QStringList {"11:1", "20:2000", "12:1"} << QList<Step> {{600, {b}}, {1799, {}}, {1800, {a}}};
        // Device 50 is passed over, so 11 follows 12 directly at 1200.
        QTest::newRow("a camera takes no turn")
            << QStringList {"11:1", "50:600", "12:1"} << QList<Step> {{600, {b}}, {1200, {a}}};
        QTest::newRow("a device listed twice is asked twice")
            << QStringList {"11:1", "11:1"} << QList<Step> {{600, {a}}, {1200, {a}}, {10000, {}}};
        // Controls are asked every 5000 ms whether they need a refresh. At 30000 the door's wait
        // is not yet exceeded, so it says yes at 35000 and its request leaves 600 ms later, at
        // 35600. The next wait counts from 35000: 65000 is again too soon, 70000 is not, which
        // gives 70600.
        QTest::newRow("a garage door asked again after its wait")
            << QStringList {"11:1", "40:500"}
            << QList<Step> {{600, {door}}, {1200, {a}}, {35599, {}}, {35600, {door}}, {70599, {}}, {70600, {door}}};
    }

    void statusRequestTimeline()
    {
        QFETCH(QStringList, devices);
        QFETCH(QList<Step>, steps);
        Rig rig;
        const auto view = rig.open(devices);
        for (const Step &step : steps)
            QVERIFY2(rig.sentBy(step.atMs) == step.sent, qPrintable(QStringLiteral("at %1 ms").arg(step.atMs)));
    }

    void irrigationZonesShareOnePanelAfterAllControls()
    {
        Rig rig;
        // Zones of two controllers are mixed with ordinary devices and 21 comes twice, so
        // grouping, order and duplicates are tried at once.
        const auto view
            = rig.open({"21:10:north", "31:10:south", "11:1", "22:10:north", "21:10:north", "32:10:south", "12:400"});
        QCOMPARE(ids(*view), (QStringList {"11", "12", ""}));
        QVERIFY(qobject_cast<IrrigationPanel *>(view->DevicesList().last()));
        // The panel stands apart from the tiles.
        QCOMPARE(tileIds(*view), (QStringList {"11", "12"}));
        QCOMPARE(view->irrigationPanel(), view->DevicesList().last());

        const QStringList panel = rig.journal.filter(QRegularExpression("^panel "));
        // Four AddZone calls and one RequestStatus: the second 21 adds no zone, and the request
        // has to wait for the last zone.
        QCOMPARE(panel.size(), 5);
        QCOMPARE(panel.last(), QStringLiteral("panel RequestStatus"));
        // The controllers may come in any order, each one's zones in list order.
        QCOMPARE(panel.filter(" AddZone 2"), (QStringList {"panel AddZone 21", "panel AddZone 22"}));
        // The zones of south begin with 3 and those of north with 2, so a prefix picks out one
        // controller's zones.
        QCOMPARE(panel.filter(" AddZone 3"), (QStringList {"panel AddZone 31", "panel AddZone 32"}));
        QCOMPARE(rig.sentBy(2400), (QStringList {statusRequest("400", "12"), statusRequest("1", "11")}));
    }

    void controlsNotMadeYetAreLeftOut()
    {
        Rig rig;
        rig.unmade = QStringList {"1"};
        rig.withPanel = false;
        // Type 1 yields no control and the zone finds no panel, so 12 alone is left to be listed,
        // drawn and asked.
        const auto view = rig.open({"11:1", "21:10:north", "12:2"});
        QCOMPARE(ids(*view), QStringList {"12"});
        QCOMPARE(tileIds(*view), QStringList {"12"});
        QVERIFY(!view->irrigationPanel());
        QCOMPARE(rig.sentBy(2400), QStringList {statusRequest("2", "12")});
    }

    void aSecondBuildDoesNothing()
    {
        Rig rig;
        const auto view = rig.open({"11:1"});
        view->build();
        QCOMPARE(ids(*view), QStringList {"11"});
        QCOMPARE(rig.sentBy(2400), QStringList {statusRequest("1", "11")});
        rig.journal.clear();
        // Had the second build() subscribed again, the control would be told twice here.
        rig.hub.receive("1=1,200000=11,10001=255");
        QCOMPARE(rig.journal, QStringList {"11 UpdateNow 11 255"});
    }

    // Only the device's own controls and the panel hear a broadcast, in list
    // order, as if every control had been asked and the others had ignored it.
    void broadcastsReachTheirDevicesControlsInListOrder_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QString>("broadcast");
        QTest::addColumn<QStringList>("heard");
        // Device 11 is listed twice, and zone 21 is what brings the panel into this room.
        const QStringList room {"11:1", "20:2000", "12:1", "11:1", "21:10:north"};
        QTest::newRow("a device listed twice")
            << room << "1=1,200000=11,10001=255"
            << QStringList {"11 UpdateNow 11 255", "11 UpdateNow 11 255", "panel UpdateNow 11 255"};
        QTest::newRow("an event control")
            << room << "1=1,200000=20,10001=3" << QStringList {"20 UpdateNow 20 3", "panel UpdateNow 20 3"};
        // No control here has the id 9, but the panel is told all the same, with a null status
        // that is recorded as -1.
        QTest::newRow("a device of another room")
            << room << "1=1,200000=9,10001=255" << QStringList {"panel UpdateNow 9 -1"};
        QTest::newRow("no panel") << QStringList {"11:1", "12:1"} << "1=1,200000=12,10001=255"
                                  << QStringList {"12 UpdateNow 12 255"};
        // Without a zone there is no panel either, so nobody is left to be told.
        QTest::newRow("a temperature status of no control")
            << QStringList {"11:1"} << "1=101,200000=9,10001=2,10002=70.5" << QStringList {};
    }

    void broadcastsReachTheirDevicesControlsInListOrder()
    {
        QFETCH(QStringList, devices);
        QFETCH(QString, broadcast);
        QFETCH(QStringList, heard);
        Rig rig;
        const auto view = rig.open(devices);
        // Drops the Init, AddZone and RequestStatus entries of the build, so that the journal
        // holds the broadcast alone.
        rig.journal.clear();
        rig.hub.receive(broadcast);
        QCOMPARE(rig.journal, heard);
    }

    void failuresAreLoggedAndEndTheirHandling()
    {
        Rig rig;
        // Device 99 is listed twice, with 12 in between, so that a loop going on after the first
        // failure would show up in the journal.
        const auto view = rig.open({"11:1", FailingId + ":1", "12:1", FailingId + ":1"});
        rig.journal.clear();
        rig.hub.receive("1=1,200000=99,10001=255");
        // The first 99 throws and ends the broadcast's handling: the second one is not told, and a
        // single error is logged.
        QCOMPARE(rig.journal, QStringList {"99 UpdateNow 99 255"});
        QCOMPARE(Logger::CommLog().filter("<Error> fake failure\r\n").size(), 1);

        rig.journal.clear();
        rig.clock.advance(LocationView::delay);
        // A round of refresh checks ends in the same way: 12 stands behind the failing 99 and is
        // not asked.
        QCOMPARE(rig.journal, (QStringList {"11 RefreshNeeded", "99 RefreshNeeded"}));
        QCOMPARE(Logger::CommLog().filter("<Error> fake failure\r\n").size(), 2);
    }

    void aCoveredViewPausesUntilShownAgain()
    {
        Rig rig;
        const auto view = rig.open({"50:600", "40:500"});
        const QString door = statusRequest("500", "40");
        QCOMPARE(rig.sentBy(3000), QStringList {door});
        // One image update a second: at 1000, 2000 and 3000.
        QCOMPARE(rig.journal.filter(" UpdateImage"), QStringList(3, "50 UpdateImage"));

        view->covered();
        rig.journal.clear();
        // The door's 30000 ms run out under cover, but no check takes place, so no request is
        // queued and no image is updated.
        QCOMPARE(rig.sentBy(40000), QStringList {});
        QCOMPARE(rig.journal, QStringList {});
        // Still listening while covered.
        rig.hub.receive("1=1,200000=40,10001=255");
        QCOMPARE(rig.journal, QStringList {"40 UpdateNow 40 255"});

        rig.journal.clear();
        view->shownAgain();
        // The timers start afresh at 40000. Images are updated at 41000 to 44000, and the first
        // refresh check comes at 45000. The door's wait is long over by then, so it says yes at
        // once and its request leaves at 45600.
        QCOMPARE(rig.sentBy(44999), QStringList {});
        QCOMPARE(rig.journal, QStringList(4, "50 UpdateImage"));
        QCOMPARE(rig.sentBy(45600), QStringList {door});
    }

    void leavingStopsControlsAndTimersAndListening()
    {
        Rig rig;
        const auto view = rig.open({"11:1", "50:600", "40:500", "21:10:north"});
        rig.journal.clear();
        view->leave();
        // Controls stop in list order with the panel last, and the panel hears that it left the
        // display only after its Stop.
        QCOMPARE(rig.journal,
                 (QStringList {"11 Stop", "50 Stop", "40 Stop", "panel Stop", "panel removedFromDisplay"}));

        // From here on an empty journal means that no image update, refresh check or broadcast
        // reached a control. The door is asked just once by 40000, though a view still shown would
        // have sent a second request at 35600.
        rig.journal.clear();
        // Requests already queued go out as usual.
        QCOMPARE(rig.sentBy(40000), (QStringList {statusRequest("500", "40"), statusRequest("1", "11")}));
        rig.hub.receive("1=1,200000=11,10001=255");
        QCOMPARE(rig.journal, QStringList {});
    }

    void theLinksLossReachesEveryControlWhileShown()
    {
        Rig rig;
        rig.withPanel = false;
        const auto view = rig.open({"11:1", "12:1"});
        const auto stale = [&view] {
            QStringList ids;
            for (QObject *control : view->DevicesList()) {
                if (qobject_cast<DeviceControl *>(control)->stale())
                    ids << qobject_cast<DeviceControl *>(control)->deviceID();
            }
            return ids;
        };
        rig.hub.receive("1=1,200000=11,10001=255");
        rig.hub.receive("1=1,200000=12,10001=0");
        rig.hub.setLinkDown(true);
        QCOMPARE(stale(), (QStringList {"11", "12"}));
        // The link's return alone clears nothing: a control stays stale until its own device
        // reports, as 12 does next.
        rig.hub.setLinkDown(false);
        QCOMPARE(stale(), (QStringList {"11", "12"}));
        rig.hub.receive("1=1,200000=12,10001=255");
        QCOMPARE(stale(), QStringList {"11"});

        // Now no control is stale, so a stale one found after leave() could come only from the
        // link loss that follows it.
        rig.hub.receive("1=1,200000=11,10001=255");
        view->leave();
        rig.hub.setLinkDown(true);
        QCOMPARE(stale(), QStringList {});
    }

    void queuedRequestsOutliveAClosedView()
    {
        Rig rig;
        auto view = rig.open({"11:1", "12:1"});
        // Taken before the view moves into the screen stack; the pointer turns null by itself once
        // the view is destroyed.
        const QPointer<LocationView> watched = view.get();
        rig.screens.open(std::move(view));
        rig.screens.close();
        rig.screens.release(watched);
        // Runs the event loop while waiting, so a deletion put off to the loop can take place
        // before the requests are read.
        QTRY_VERIFY(watched.isNull());
        // The clock has not moved since opening, so both requests were still waiting when the view
        // was destroyed.
        QCOMPARE(rig.sentBy(2400), (QStringList {statusRequest("1", "12"), statusRequest("1", "11")}));
    }
};

QTEST_GUILESS_MAIN(LocationViewTest)
#include "LocationViewTest.moc"
