/*
 * Drives the hub through its connection states with a scripted loopback server and a manual clock.
 * Hub records the titles, and Session plays the server's side: accept a socket, send a challenge,
 * wait for the answer, then send the house. The steps must come in that order, since the title and
 * the kind of retry depend on how far a link got. A link that closes before the house arrives is a
 * failure and is retried after the normal delay; one lost after that is restored after
 * LostConnectionDelay.
 */
#include "HubRig.h"
#include "LogLines.h"
#include "config/DeploymentConfig.h"
#include "hub/LogOnAnswer.h"
#include "hub/MainView.h"
#include "log/Logger.h"
#include "protocol/MessageBuilder.h"
#include "text/Base64.h"

#include <QNetworkProxy>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace dalvo;
using dalvo::test::LoopbackServer;

namespace {

constexpr qint32 Factor = DeploymentConfig::DefaultChallengeFactor;

// Two devices in one location but in two groups, so group tiles cannot be mistaken for locations;
// Ground carries GID 3 and Climate GID 1.
const QString HouseXml = QStringLiteral(
    "<Devices>"
    "<Device><ID>4</ID><LOCATION>Hall</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>9</ID><LOCATION>Hall</LOCATION><TYPE>101</TYPE><NAME>Heat</NAME><GN>Climate</GN><GID>1</GID>"
    "</Device>"
    "</Devices>");

// Builds message 4: the name, the postal code 10025 and the house as Base64, closed by the ^ end
// marker. Base64 contains neither a comma nor a ^, so the XML cannot disturb the fields.
QByteArray houseDetails(const QString &name)
{
    return (QStringLiteral("4=%1,10025,%2^").arg(name, Base64::Encode(HouseXml))).toUtf8();
}

struct Hub : test::HubRig
{
    Hub()
    {
        QObject::connect(&hub, &MainView::titleChanged, [this] { titles << hub.title(); });
    }

    // Only writes the settings; the hub takes them up at the next Start or Connect. Empty host and
    // port lead to the demo house.
    void useServer(const QString &host, const QString &port, const QString &password = QStringLiteral("pw"))
    {
        storage.setActiveServer({.host = host, .port = port, .password = password});
    }

    QStringList titles;
};

// A server that answers the log-on and sends the house, as far as the test lets it.
struct Session
{
    explicit Session(LoopbackServer &loopback)
        : server(loopback)
    {
    }

    // Waits up to 5 seconds for a connection. After a close the server may still report the old
    // socket, so a caller waiting for a reconnect passes it as previous to have it ignored.
    bool accept(QTcpSocket *previous = nullptr)
    {
        return QTest::qWaitFor([&] { return server.client() && server.client() != previous; }, 5000);
    }

    // Sends the challenge 12 and waits for the hub's answer. sentBefore is the number of messages
    // already received; the list runs on across connections, so a first log-on passes 0 and one
    // after a single earlier message passes 1.
    bool challenge(int sentBefore)
    {
        server.send("5=12^");
        return QTest::qWaitFor([&] { return server.messages().size() > sentBefore; }, 5000);
    }

    // Starts the hub against this server and plays a log-on and the house details.
    bool locate(Hub &rig)
    {
        rig.useServer(QStringLiteral("127.0.0.1"), QString::number(server.port()));
        rig.hub.Start();
        if (!accept() || !challenge(0))
            return false;
        server.send(houseDetails(QStringLiteral("Elm Street")));
        return QTest::qWaitFor([&] { return rig.hub.title() == QLatin1String("Elm Street"); }, 5000);
    }

    // Held by reference: the server must outlive each use of the session.
    LoopbackServer &server;
};

} // namespace

class MainViewConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void demoModeWithoutAServer()
    {
        Hub rig;
        // The spies are set up first, because the weather is cleared during Start.
        QSignalSpy cleared(&rig.hub, &MainView::weatherCleared);
        QSignalSpy fetched(&rig.hub, &MainView::weatherRefreshRequested);
        rig.hub.Start();
        // The weather strip is emptied and shows the postal code unfetched.
        QVERIFY(!cleared.isEmpty());
        QVERIFY(fetched.isEmpty());

        QCOMPARE(MainView::MainViewObject(), &rig.hub);
        QVERIFY(rig.hub.IsDemoMode());
        QCOMPARE(rig.titles, (QStringList {"...", "100 Park Avenue"}));
        QCOMPARE(rig.hub.zipCode(), QStringLiteral("10025"));
        const QList<GroupTile> expected {{"Basement", 3}, {"First Floor", 3}, {"Outside", 2}, {"Second Floor", 3}};
        QCOMPARE(rig.hub.groupTiles(), expected);
        QVERIFY(rig.hub.WebcamCommsListRequest().isEmpty());
        QCOMPARE(rig.hub.DManager()->LocationDevices(QStringLiteral("Living Room")),
                 std::optional<QStringList>({"12", "13", "14"}));

        // Even after five delays no link is opened and no title follows the two above.
        rig.clock.advance(5 * MainView::delay);
        QVERIFY(!rig.hub.hasLink());
        QCOMPARE(rig.titles.size(), 2);
    }

    void failedConnectionIsRetriedEveryMinute_data()
    {
        QTest::addColumn<QString>("port");
        // The word closed is a marker that the test replaces with a real port number.
        QTest::newRow("nobody listening") << "closed";
        QTest::newRow("empty port is port 0") << "";
        QTest::newRow("port that is no number is port 0") << "http";
    }

    void failedConnectionIsRetriedEveryMinute()
    {
        QFETCH(QString, port);
        Hub rig;
        if (port == QLatin1String("closed")) {
            // The server takes a free port and is destroyed at the end of this block, which leaves
            // a port number nobody listens on.
            auto server = std::make_unique<LoopbackServer>();
            port = QString::number(server->port());
        }
        rig.useServer(QStringLiteral("127.0.0.1"), port);
        rig.hub.Start();
        QVERIFY(!rig.hub.IsDemoMode());
        QTRY_COMPARE(rig.titles, (QStringList {"Connecting to system.", "Unable to connect"}));
        QVERIFY(!rig.hub.hasLink());
        QVERIFY(test::logHasLine(QStringLiteral("OnServerError Unable to connect")));

        // The retry is due at exactly the delay: one millisecond earlier there is still no link.
        rig.clock.advance(MainView::delay - 1);
        QVERIFY(!rig.hub.hasLink());
        rig.clock.advance(1);
        // Compared without waiting, as the retry starts within advance itself.
        QCOMPARE(rig.titles.last(), QStringLiteral("Connecting to system."));
        QTRY_COMPARE(rig.titles.last(), QStringLiteral("Unable to connect"));
    }

    // A socket error other than an unreachable server is only a status.
    void linkSpentByAGeneralErrorIsRetriedEveryMinute()
    {
        // The temporary server is gone at the end of this statement, so its port refuses
        // connections.
        const quint16 closed = std::make_unique<LoopbackServer>()->port();
        // The refused proxy makes the socket report a proxy error in place of an unreachable
        // server, which is the case under test.
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), closed));
        // The proxy applies to the whole application, so it is reset even when a check returns
        // early; otherwise later tests would connect through it. The guard is declared before the
        // rig and therefore runs after the hub is gone.
        const auto restore = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); });
        Hub rig;
        rig.useServer(QStringLiteral("192.0.2.1"), QStringLiteral("4000"));
        rig.hub.Start();
        const auto attempts = [] {
            return Logger::CommLog()
                .filter(QStringLiteral("OnServerStatus Trying to connect to 192.0.2.1:4000"))
                .size();
        };
        QTRY_VERIFY(!Logger::CommLog().filter(QStringLiteral("OnServerStatus Connection to proxy refused")).isEmpty());
        QCOMPARE(attempts(), 1);
        // This error leaves the title alone, yet the retry below still comes.
        QCOMPARE(rig.titles, QStringList {"Connecting to system."});

        rig.clock.advance(MainView::delay);
        QCOMPARE(attempts(), 2);
        QVERIFY(rig.hub.hasLink());
    }

    void newConnectionLogsOnAndTakesTheHouse()
    {
        LoopbackServer server;
        Hub rig;
        rig.useServer(QStringLiteral("127.0.0.1"), QString::number(server.port()), QStringLiteral("secret"));
        rig.hub.Start();
        Session session(server);
        QVERIFY(session.accept());
        QVERIFY(session.challenge(0));

        QCOMPARE(rig.hub.title(), QStringLiteral("Connected."));
        const QString logOn = server.messages().first();
        QVERIFY(logOn.startsWith(QLatin1String("1=102,10062=")));
        // The prefix 1=102,10062= is 12 characters long; the rest is the Base64 answer.
        const QString decoded = Base64::Decode(logOn.mid(12));
        // The manual clock has not moved since the log-on, so this is the time the hub used.
        const QString reversedTime = LogOnAnswer::reverseString(QString::number(rig.clock.currentMSecsSinceEpoch()));
        const QString scaled = LogOnAnswer::ScaleChallenge(QStringLiteral("12"), Factor);
        // 10 header characters, the password, then 10 time digits.
        QCOMPARE(decoded, (scaled + reversedTime).left(10) + QStringLiteral("secret") + reversedTime.left(10));
        // The answer never reaches the log.
        for (const QString &entry : Logger::CommLog())
            QVERIFY2(!entry.contains(logOn.mid(12)), qPrintable(entry));

        server.send(houseDetails(QStringLiteral("Elm Street")));
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Elm Street"));
        QCOMPARE(rig.hub.LocationText(), QStringLiteral("Elm Street"));
        QCOMPARE(rig.hub.zipCode(), QStringLiteral("10025"));
        QCOMPARE(rig.hub.groupTiles(), (QList<GroupTile> {{"Ground", 3}, {"Climate", 1}}));
    }

    void closeBeforeTheHouseIsAFailure()
    {
        LoopbackServer server;
        Hub rig;
        rig.useServer(QStringLiteral("127.0.0.1"), QString::number(server.port()));
        rig.hub.Start();
        Session session(server);
        QVERIFY(session.accept());
        QVERIFY(session.challenge(0));
        QVERIFY(test::logHasLine(QStringLiteral("UserLogOnB64")));
        QTcpSocket *first = server.client();
        server.closeClient();
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Connection failed"));
        QVERIFY(!rig.hub.hasLink());
        QVERIFY(test::logHasLine(QStringLiteral("OnServerStatus closed")));
        QCOMPARE(rig.hub.reconnectInterval(), MainView::delay);

        rig.clock.advance(MainView::delay);
        QVERIFY(session.accept(first));
        QVERIFY(session.challenge(1));
        // The house was never received, so the second attempt is a first log-on again, 10062 and
        // not 10063.
        QVERIFY(server.messages().at(1).startsWith(QLatin1String("1=102,10062=")));
    }

    void lostConnectionIsRestoredEveryThreeSeconds()
    {
        LoopbackServer server;
        Hub rig;
        Session session(server);
        QVERIFY(session.locate(rig));

        QTcpSocket *first = server.client();
        server.closeClient();
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Lose connect.."));
        QCOMPARE(rig.hub.reconnectInterval(), MainView::LostConnectionDelay);
        QCOMPARE(rig.hub.groupTiles().size(), 2);

        rig.clock.advance(MainView::LostConnectionDelay);
        QVERIFY(session.accept(first));
        QVERIFY(session.challenge(1));
        QVERIFY(server.messages().at(1).startsWith(QLatin1String("1=102,10063=")));
        QVERIFY(test::logHasLine(QStringLiteral("UserReLogOnB64")));
        // The title returns with the log-on alone; the server has not sent the house again.
        QCOMPARE(rig.hub.title(), QStringLiteral("Elm Street"));
        QCOMPARE(rig.hub.reconnectInterval(), MainView::delay);

        // No house details on the restored link: its close is a failure, not a loss.
        server.closeClient();
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Connection failed"));
    }

    void linkIsDownUntilEachLogOnAndCommandsMeanwhileAreNotSent()
    {
        LoopbackServer server;
        Hub rig;
        QList<bool> downs;
        // Records each change of the state, to be compared as a whole at the end.
        QObject::connect(&rig.hub, &MainView::linkDownChanged, [&] { downs << rig.hub.linkDown(); });
        QSignalSpy notSent(&rig.hub, &MainView::commandNotSent);
        rig.useServer(QStringLiteral("127.0.0.1"), QString::number(server.port()));
        rig.hub.Start();
        QCOMPARE(rig.hub.title(), QStringLiteral("Connecting to system."));
        QVERIFY(rig.hub.linkDown());
        Session session(server);
        QVERIFY(session.accept());
        QVERIFY(session.challenge(0));
        server.send(houseDetails(QStringLiteral("Elm Street")));
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Elm Street"));
        QVERIFY(!rig.hub.linkDown());
        // As the server reads them, without their end marker.
        const QString on = MessageBuilder::SetSwitch(QStringLiteral("4"), QStringLiteral("255")).chopped(1);
        const QString off = MessageBuilder::SetSwitch(QStringLiteral("4"), QStringLiteral("0")).chopped(1);
        rig.hub.SetSwitchStatus(QStringLiteral("4"), QStringLiteral("255"));
        QTRY_VERIFY(server.messages().contains(on));

        QTcpSocket *first = server.client();
        server.closeClient();
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Lose connect.."));
        QVERIFY(rig.hub.linkDown());
        // A command given while the link is down is dropped and reported, not queued for the next
        // link.
        rig.hub.SetSwitchStatus(QStringLiteral("4"), QStringLiteral("0"));
        QCOMPARE(notSent.count(), 1);
        QVERIFY(test::logHasLine(QStringLiteral("Not connected: the command was not sent")));

        rig.clock.advance(MainView::LostConnectionDelay);
        QVERIFY(session.accept(first));
        // Connected again but not yet logged on: still down.
        QVERIFY(rig.hub.linkDown());
        QVERIFY(!server.messages().contains(off));
        // The log-on and the switch command have been counted already, so the current size is
        // passed instead of 1.
        QVERIFY(session.challenge(int(server.messages().size())));
        QVERIFY(!rig.hub.linkDown());
        rig.hub.SetSwitchStatus(QStringLiteral("4"), QStringLiteral("0"));
        QTRY_VERIFY(server.messages().contains(off));
        QCOMPARE(notSent.count(), 1);

        // The demo house has no link to lose.
        rig.useServer(QString(), QString());
        rig.hub.Connect();
        QVERIFY(!rig.hub.linkDown());
        // Start, first log-on, loss, second log-on; changing to the demo house adds no entry.
        QCOMPARE(downs, (QList<bool> {true, false, true, false}));
    }

    void errorsWhileRestoringKeepTheTitle()
    {
        // On the heap so that the test can end the server midway; the session must not be used
        // after that.
        auto server = std::make_unique<LoopbackServer>();
        Hub rig;
        Session session(*server);
        QVERIFY(session.locate(rig));
        server.reset();
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Lose connect.."));

        for (int attempt = 0; attempt < 2; ++attempt) {
            rig.clock.advance(MainView::LostConnectionDelay);
            // Each tick opens a link, which then fails because nobody listens; the title must
            // still speak of the loss.
            QVERIFY(rig.hub.hasLink());
            QTRY_VERIFY(!rig.hub.hasLink());
            QCOMPARE(rig.hub.title(), QStringLiteral("Lose connect.."));
        }
        QCOMPARE(rig.titles.count(QStringLiteral("Unable to connect")), 0);
    }

    void connectReadsTheSettingsAgainButRetriesDoNot()
    {
        LoopbackServer server;
        Hub rig;
        Session session(server);
        QVERIFY(session.locate(rig));

        // A retry after a loss goes to the address of the last Connect.
        rig.useServer(QString(), QString());
        QTcpSocket *first = server.client();
        server.closeClient();
        QTRY_COMPARE(rig.hub.title(), QStringLiteral("Lose connect.."));
        rig.clock.advance(MainView::LostConnectionDelay);
        // A new socket here shows that the hub kept the old address, since the stored settings are
        // empty by now.
        QVERIFY(session.accept(first));
        QVERIFY(!rig.hub.IsDemoMode());

        // Connect reads them again: no address is the demo house.
        rig.hub.Connect();
        QVERIFY(rig.hub.IsDemoMode());
        QCOMPARE(rig.hub.title(), QStringLiteral("100 Park Avenue"));
    }
};

QTEST_GUILESS_MAIN(MainViewConnectionTest)
#include "MainViewConnectionTest.moc"
