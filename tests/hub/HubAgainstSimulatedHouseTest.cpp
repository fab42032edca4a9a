/*
 * Runs the hub against a simulated house over a loopback socket and checks log-on, group list,
 * switching and both kinds of reconnect. The tests build a Rig, call Start and then wait on the
 * hub's title, because the sockets work in real time through the event loop. Retry waits depend on
 * a manual clock instead, so a test brings on a reconnect by advancing it. The titles kept by the
 * Rig and the shared communication log show afterwards which steps took place.
 */
#include "HouseFile.h"
#include "HouseState.h"
#include "ManualClock.h"
#include "SimServer.h"
#include "hub/MainView.h"
#include "log/Logger.h"
#include "settings/LocalStorage.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dalvo;
using dalvo::test::ManualClock;

namespace {

const QString HouseName = QStringLiteral("Simulated House");

// The hub in virtual time against the simulated house on loopback.
struct Rig
{
    explicit Rig(sim::SessionSettings settings, const QString &clientPassword = QStringLiteral("pw"))
        : storage(folder.filePath(QStringLiteral("settings.ini")), QStringLiteral("DalvoClientTest"))
        , house(*sim::HouseFile::readFile(sim::HouseFile::DefaultPath, nullptr), houseClock, {})
        , server(house, settings)
        , hub(storage, clock, settings.challengeFactor)
    {
        QVERIFY(server.listen(0));
        // Port 0 leaves the choice of port to the system, so the number can be stored only after
        // listen.
        storage.setActiveServer(
            {.host = QStringLiteral("127.0.0.1"), .port = QString::number(server.port()), .password = clientPassword});
        // Connected before Start, so that even titles shown only briefly are kept for later
        // checks.
        QObject::connect(&hub, &MainView::titleChanged, [this] { titles << hub.title(); });
    }

    // Counts the log entries that contain the text; an entry holding it twice still counts once.
    int logLines(const QString &text) const
    {
        int count = 0;
        for (const QString &entry : Logger::CommLog())
            count += entry.contains(text) ? 1 : 0;
        return count;
    }

    // The declaration order matters, because members are built from ones above them: folder before
    // storage, houseClock before house, house before server, storage and clock before hub.
    // Destruction runs backwards, so the hub goes before what it was given.
    QTemporaryDir folder;
    LocalStorage storage;
    ManualClock houseClock;
    sim::HouseState house;
    sim::SimServer server;
    ManualClock clock;
    MainView hub;
    QStringList titles;
};

// The password equals the Rig's default client password, so the log-on succeeds unless a test
// passes another one.
sim::SessionSettings settings(int closeAfter = 0)
{
    sim::SessionSettings settings;
    settings.password = QStringLiteral("pw");
    settings.closeAfter = closeAfter;
    return settings;
}

} // namespace

class HubAgainstSimulatedHouseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The log is shared by the tests, and clearing it lets each one count from 0.
    void init() { Logger::clear(); }

    void logsOnAndListsTheGroups()
    {
        Rig rig(settings());
        rig.hub.Start();
        QTRY_COMPARE(rig.hub.title(), HouseName);
        QCOMPARE(rig.titles.first(), QStringLiteral("Connecting to system."));
        QVERIFY(rig.titles.contains(QStringLiteral("Connected.")));
        const QList<GroupTile> groups {
            {"First Floor", 1}, {"Second Floor", 1}, {"Basement", 1}, {"Garage", 3}, {"Outside", 2}};
        QCOMPARE(rig.hub.groupTiles(), groups);
        QVERIFY(!rig.hub.zipCode().isEmpty());
        // The camera's commands are fetched and stored.
        QTRY_VERIFY(!rig.hub.DManager()->GetWebcamsCommand(QStringLiteral("cam1"), QStringLiteral("URL")).isEmpty());
    }

    void switchedLightComesBackAsAStatus()
    {
        Rig rig(settings());
        QList<StatusChangeEventArgs> statuses;
        QObject::connect(&rig.hub, &MainView::statusChange,
                         [&](const StatusChangeEventArgs &event) { statuses << event; });
        rig.hub.Start();
        QTRY_COMPARE(rig.hub.title(), HouseName);

        rig.hub.SetSwitchStatus(QStringLiteral("2"), QStringLiteral("255"));
        QTRY_VERIFY(!statuses.isEmpty());
        QCOMPARE(statuses.first().Kind(), StatusChangeEventArgs::Status_Change);
        QCOMPARE(statuses.first().Identification(), QStringLiteral("2"));
        QCOMPARE(statuses.first().DStatus()->m_status, 255);
        QCOMPARE(rig.hub.DManager()->GetDevice(QStringLiteral("2"))->m_status, 255);
    }

    void connectionLostAfterTheHouseIsRestoredWithinOneTick()
    {
        // Each connection closes after the log-on and the camera command requests.
        Rig rig(settings(1 + 17));
        rig.hub.Start();
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Lose connect.."));
        QCOMPARE(rig.hub.reconnectInterval(), MainView::LostConnectionDelay);
        QCOMPARE(rig.logLines(QStringLiteral("Send 1=102,10063=")), 0);

        rig.clock.advance(MainView::LostConnectionDelay);
        QTRY_COMPARE(rig.logLines(QStringLiteral("Send 1=102,10063=")), 1);
        const qsizetype lost = rig.titles.indexOf(QStringLiteral("Lose connect.."));
        // The house name directly follows the loss, so no connecting or failure title was shown in
        // between.
        QCOMPARE(rig.titles.indexOf(HouseName, lost), lost + 1);
        // Still 1: the restored link logged on with 10063, not with the 10062 of a first log-on.
        QCOMPARE(rig.logLines(QStringLiteral("Send 1=102,10062=")), 1);
    }

    void connectionClosedBeforeTheHouseIsRetriedAsNew()
    {
        // The server expects pw, so the log-on goes out but the house details never come.
        Rig rig(settings(), QStringLiteral("wrong"));
        rig.hub.Start();
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Connection failed"));
        QVERIFY(!rig.hub.hasLink());
        QCOMPARE(rig.logLines(QStringLiteral("Send 1=102,10062=")), 1);

        // One millisecond short of the delay nothing new is sent; the next one starts the second
        // attempt.
        rig.clock.advance(MainView::delay - 1);
        QCOMPARE(rig.logLines(QStringLiteral("Send 1=102,10062=")), 1);
        rig.clock.advance(1);
        QTRY_COMPARE(rig.logLines(QStringLiteral("Send 1=102,10062=")), 2);
        QCOMPARE(rig.logLines(QStringLiteral("Send 1=102,10063=")), 0);
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Connection failed"));
    }
};

QTEST_GUILESS_MAIN(HubAgainstSimulatedHouseTest)
#include "HubAgainstSimulatedHouseTest.moc"
