/*
 * Plays a misbehaving server against a logged-on hub and checks that the client comes through.
 * Each Scenario is a table row whose run function feeds the hub broken, oversized or ill-timed
 * data, or none, and returns whether the hub reacted as expected. clientSurvives() then has the
 * hub answer one more challenge, compares the stored homes with those from before and checks the
 * growth in memory. A scenario must therefore leave a connection behind on which a challenge can
 * be answered.
 */
#include "HubSession.h"
#include "LogLines.h"
#include "PeakGrowth.h"
#include "SanitizedMemory.h"
#include "hub/MainView.h"
#include "log/Logger.h"
#include "text/Base64.h"

#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

using namespace dalvo;
using dalvo::test::LoopbackServer;
using dalvo::test::PeakGrowth;
using dalvo::test::scaled;

namespace {

// The size goes through scaled(), so expected results are worked out from this constant and not
// from the literal.
const int BigHouse = scaled(100000);
// 64 MiB of growth allowed per scenario, well under what the expanded entity documents would take.
constexpr qint64 MemoryBound = qint64(64) * 1024 * 1024;
// A switch's status: device 4 is on.
const QByteArray Status = "1=1,200000=4,10001=100^";

// Device ids run from 1, and the location is the id modulo 50, so the devices spread over R0 to
// R49. With 100,000 devices, R7 holds ids 7, 57, 107 and so on, 2,000 in total. They all share
// group 3.
QString deviceListOf(int devices)
{
    QString xml = QStringLiteral("<Devices>");
    xml.reserve(devices * 90);
    for (int id = 1; id <= devices; ++id)
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>R%2</LOCATION><TYPE>1</TYPE><NAME>L</NAME><GN>G</GN>"
                              "<GID>3</GID></Device>")
                   .arg(id)
                   .arg(id % 50);
    return xml + QStringLiteral("</Devices>");
}

// The list must already be Base64 text here. The two-argument arg() fills both places in one pass,
// so a percent sign in the name is not taken for a placeholder.
QByteArray houseDetails(const QString &name, const QString &deviceListBase64)
{
    return QStringLiteral("4=%1,10025,%2^").arg(name, deviceListBase64).toUtf8();
}

// Takes the list as plain bytes and does the encoding itself, unlike the overload above.
QByteArray houseDetails(const QString &name, const QByteArray &deviceList)
{
    return houseDetails(name, QString::fromLatin1(deviceList.toBase64()));
}

// The server, made before the session that is stood against it.
struct OwnServer
{
    // Held in a base class because bases are built before members. As a member of Play it would
    // not exist yet when HubSession is given a reference to it.
    LoopbackServer loopback;
};

// A hub logged on to a loopback server, and the ways to play a server at it.
struct Play : OwnServer, test::HubSession
{
    Play()
        : HubSession(loopback)
    {
    }

    // Sends bytes and a challenge after them: its answer proves them read.
    bool reads(const QByteArray &bytes)
    {
        // TCP keeps the order, so the challenge is reached only after the bytes before it.
        server.send(bytes);
        return answers();
    }

    // The server's end of the link dropped by the client.
    bool dropped()
    {
        // Guarded, because the socket may be deleted while the wait runs.
        QPointer<QTcpSocket> client = server.client();
        return QTest::qWaitFor([&] { return !client || client->state() == QAbstractSocket::UnconnectedState; });
    }

    QByteArray prepared;
    int statuses = 0;
    // Connected as Play is built, so it counts from before the log-on. The counter is declared
    // above it and the hub comes from a base, so both exist by then.
    QMetaObject::Connection counting = QObject::connect(&hub, &MainView::statusChange, [this] { ++statuses; });
};

// A row: what the server does, until the client can answer the next challenge.
struct Scenario
{
    const char *name;
    std::function<bool(Play &)> run;
    // What the server sends, made before memory is measured.
    std::function<QByteArray()> prepare {};
};

// The house details with this list must be read without harm: a challenge after them is answered,
// exactly one group tile is shown and an error is in the log.
bool bomb(Play &play, const QByteArray &deviceList)
{
    return play.located() && play.reads(houseDetails(QStringLiteral("Bomb"), deviceList))
        && play.hub.groupTiles().size() == 1 && test::logCount(QStringLiteral("<Error> ")) > 0;
}

bool unreachable(Play &play, const QString &host, const QString &port)
{
    // A copy of the working entry, so that just the address differs.
    ServerEntry gone = play.working();
    gone.host = host;
    gone.port = port;
    play.storage.setActiveServer(gone);
    play.hub.Start();
    // Given 20 s of real time, since looking up a host name may be slow.
    if (!QTest::qWaitFor([&] { return play.hub.title() == QLatin1String("Unable to connect"); }, 20000))
        return false;
    // Retried at the next tick, and another server is still reached.
    const qsizetype attempts = test::logCount(QStringLiteral("OnServerStatus Trying to connect to ") + host);
    play.clock.advance(MainView::delay);
    if (test::logCount(QStringLiteral("OnServerStatus Trying to connect to ") + host) != attempts + 1)
        return false;
    // Restores the working server, which the caller relies on twice: it compares the active entry
    // with the one from before, and it needs a live link for its last challenge.
    play.storage.setActiveServer(play.working());
    play.hub.Connect();
    return play.accepted();
}

const std::vector<Scenario> &scenarios()
{
    static const std::vector<Scenario> table {
        {"endless message",
         [](Play &play) {
             if (!play.started())
                 return false;
             // Past the longest message kept, fed as fast as the client reads.
             const QByteArray chunk(1024 * 1024, 'x');
             // The server's end lives in the same process, so waiting for the chunk to leave keeps
             // 33 MiB from piling up in its write buffer and counting as growth.
             for (int mib = 0; mib < 33; ++mib) {
                 play.server.send(chunk);
                 if (!QTest::qWaitFor([&] { return play.server.client()->bytesToWrite() == 0; }))
                     return false;
             }
             // The ^ ends the endless message at last. The hub must have logged an error and still
             // read the challenge behind it.
             return play.reads("^") && test::logCount(QStringLiteral("<Error> ")) > 0;
         }},
        {"message split at every byte position",
         [](Play &play) {
             if (!play.started())
                 return false;
             const QString list = Base64::Encode(deviceListOf(1));
             // There is no fixed end: the message is rebuilt for each split, and its length
             // changes with the digits in the name. The loop is done when the split reaches that
             // length.
             for (int split = 1;; ++split) {
                 // The é takes two bytes in UTF-8, so one of the splits falls inside a character.
                 // The number makes each title new, which proves that this message was read and
                 // not the one before.
                 const QString name = QStringLiteral("Café %1").arg(split);
                 const QByteArray message = houseDetails(name, list);
                 if (split >= message.size())
                     return true;
                 play.server.send(message.first(split));
                 // Lets the first part go out by itself before the rest is sent.
                 QCoreApplication::processEvents();
                 play.server.send(message.sliced(split));
                 if (!QTest::qWaitFor([&] { return play.hub.title() == name; }))
                     return false;
             }
         }},
        {"close mid-message and a reconnect",
         [](Play &play) {
             if (!play.located())
                 return false;
             // Cuts off 100^, so the link closes on an unfinished status. After the reconnect the
             // server sends 100^ and a whole status. Had the hub kept the first part, the two
             // would join into a second valid status and the count would be 2.
             play.server.send(Status.chopped(4));
             play.server.closeClient();
             return QTest::qWaitFor([&] { return play.hub.title() == QLatin1String("Lose connect.."); })
                 && play.reconnected(MainView::LostConnectionDelay) && play.reads("100^" + Status)
                 && play.statuses == 1;
         }},
        {"bad Base64 in the house details", [](Play &play) { return bomb(play, "!!%%not*base64~~"); }},
        {"truncated Base64 in the house details",
         [](Play &play) {
             // Half of a valid encoding. The one tile fits the list as well, as its devices share
             // a group.
             const QByteArray whole = deviceListOf(3).toUtf8().toBase64();
             return play.located()
                 && play.reads(houseDetails(QStringLiteral("Cut"), QString::fromLatin1(whole.first(whole.size() / 2))))
                 && play.hub.groupTiles().size() == 1;
         }},
        {"billion laughs",
         [](Play &play) {
             QByteArray doc = "<?xml version=\"1.0\"?><!DOCTYPE Devices [<!ENTITY a0 \"lol\">";
             // Nine levels, each naming the one below ten times: a9 would expand to a billion
             // copies of a three-letter word, about 3 GB.
             for (int level = 1; level < 10; ++level)
                 doc += QStringLiteral("<!ENTITY a%1 \"%2\">")
                            .arg(level)
                            .arg(QStringLiteral("&a%1;").arg(level - 1).repeated(10))
                            .toLatin1();
             doc += "]><Devices><Device><ID>1</ID><NAME>&a9;</NAME></Device></Devices>";
             return bomb(play, doc);
         }},
        {"quadratic blow-up",
         [](Play &play) {
             // A single level of entities, but 50,000 uses of 50,000 characters make 2.5 billion
             // from a document of some 200 KB.
             const QByteArray doc = "<?xml version=\"1.0\"?><!DOCTYPE Devices [<!ENTITY a \"" + QByteArray(50000, 'a')
                 + "\">]><Devices><Device><ID>1</ID><NAME>" + QByteArray("&a;").repeated(50000)
                 + "</NAME></Device></Devices>";
             return bomb(play, doc);
         }},
        {"external entity",
         [](Play &play) {
             const QString secretFile = play.folder.filePath(QStringLiteral("secret.txt"));
             QFile secret(secretFile);
             if (!secret.open(QIODevice::WriteOnly) || secret.write("canary-7f3a") < 0)
                 return false;
             // Closed first so that the text is really in the file. An expanded entity would then
             // bring it into the log or make it a location name, and both are checked.
             secret.close();
             const QByteArray doc = "<?xml version=\"1.0\"?><!DOCTYPE Devices [<!ENTITY x SYSTEM \"file://"
                 + secretFile.toUtf8() + "\">]><Devices><Device><ID>1</ID><LOCATION>&x;</LOCATION><GN>&x;</GN>"
                 + "<GID>3</GID></Device></Devices>";
             return bomb(play, doc) && test::logCount(QStringLiteral("canary-7f3a")) == 0
                 && !play.hub.DManager()->LocationDevices(QStringLiteral("canary-7f3a"));
         }},
        {"100,000-device list",
         [](Play &play) {
             // The prepared bytes are moved out of the session, so they are freed once they have
             // been sent.
             return play.located() && play.reads(std::exchange(play.prepared, {}))
                 && play.hub.title() == QLatin1String("Big")
                 && play.hub.DManager()->LocationDevices(QStringLiteral("R7")).value_or(QStringList()).size()
                 == BigHouse / 50;
         },
         [] { return houseDetails(QStringLiteral("Big"), Base64::Encode(deviceListOf(BigHouse))); }},
        {"silent server",
         [](Play &play) {
             // The deadline is approached in two steps: nothing reconnects up to one millisecond
             // before it, then the comma expression takes the last millisecond and reads the
             // title.
             return play.started() && !play.reconnected(MainView::delay - 1)
                 && (play.clock.advance(1), play.hub.title() == QLatin1String("Connection failed")) && play.dropped()
                 && play.reconnected(MainView::delay);
         }},
        {"slow-drip server",
         [](Play &play) {
             if (!play.started())
                 return false;
             // One byte every 5 s: the challenge is through within the delay.
             for (const char byte : QByteArray("5=1234567^")) {
                 play.server.send(QByteArray(1, byte));
                 QCoreApplication::processEvents();
                 play.clock.advance(5000);
             }
             return QTest::qWaitFor([&] { return play.server.messages().size() == 1; })
                 && play.hub.title() == QLatin1String("Connected.");
         }},
        {"flood of small status messages",
         [](Play &play) {
             const int flood = scaled(100000);
             // The count must match exactly: statuses may be neither merged nor dropped, and the
             // log-on itself must not have produced one.
             return play.located() && play.reads(Status.repeated(flood)) && play.statuses == flood;
         }},
        {"huge challenge",
         [](Play &play) { return play.started() && play.answers("5=" + QByteArray(1024 * 1024, '9') + '^'); }},
        {"non-numeric challenge", [](Play &play) { return play.started() && play.answers("5=twelve^"); }},
        {"empty challenge", [](Play &play) { return play.started() && play.answers("5=^"); }},
        {"refused log-on",
         [](Play &play) {
             if (!play.started() || !play.answers())
                 return false;
             // Closed after the answer but before a house was sent. That is a failed log-on and
             // not a lost connection, so the retry waits the normal delay instead of the shorter
             // one.
             play.server.closeClient();
             return QTest::qWaitFor([&] { return play.hub.title() == QLatin1String("Connection failed"); })
                 && play.reconnected(MainView::delay);
         }},
        {"unknown host", [](Play &play) { return unreachable(play, QStringLiteral("no-such-house.invalid"), "4100"); }},
        {"refused port",
         [](Play &play) {
             // The server is gone after this statement, which leaves a port where nothing listens.
             const quint16 closed = std::make_unique<LoopbackServer>()->port();
             return unreachable(play, QStringLiteral("127.0.0.1"), QString::number(closed));
         }},
    };
    return table;
}

// What the person has stored: the list of homes and the active one.
QList<ServerEntry> stored(LocalStorage &storage)
{
    // The active server comes first, then the homes from index 0, so one comparison covers both.
    QList<ServerEntry> entries {storage.activeServer()};
    for (int index = 0; index < storage.LocationServerCount(); ++index)
        entries << storage.serverEntry(index);
    return entries;
}

} // namespace

class HostileServerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void clientSurvives_data()
    {
        // Rows carry an index into the table, as the scenario itself holds functions and is not a
        // type Qt Test can store in a column.
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(scenarios().size()); ++row)
            QTest::newRow(scenarios()[row].name) << row;
    }

    void clientSurvives()
    {
        QFETCH(int, row);
        Play play;
        play.storage.setLocationServerCount(2);
        play.storage.setServerEntry(0, play.working());
        play.storage.setServerEntry(1,
                                    {.locationName = QStringLiteral("Cabin"),
                                     .host = QStringLiteral("127.0.0.2"),
                                     .port = QStringLiteral("4100"),
                                     .password = QStringLiteral("cabin-pw")});
        const QList<ServerEntry> before = stored(play.storage);
        const Scenario &scenario = scenarios()[row];
        // Made before the measurement starts, so the cost of building the input does not count
        // against the hub.
        if (scenario.prepare)
            play.prepared = scenario.prepare();
        const PeakGrowth growth;

        QVERIFY(scenario.run(play));
        // Whatever the scenario did, the client must still answer a new challenge.
        QVERIFY(play.answers());
        QCOMPARE(stored(play.storage), before);
        const QString peak
            = QStringLiteral("peak grew by %1 MiB").arg(double(growth.bytes()) / (1024 * 1024), 0, 'f', 1);
        // Printed for passing rows too, so the growth can be followed over time.
        qInfo("%s", qPrintable(peak));
        QVERIFY2(growth.bytes() < MemoryBound, qPrintable(peak));
    }
};

QTEST_GUILESS_MAIN(HostileServerTest)
#include "HostileServerTest.moc"
