/*
 * Times the hub's retries: after a log-on that never completes, on a restored link and when the
 * network returns. Sockets are real, but the delays run on a virtual clock, so a test can stand
 * one millisecond before a deadline and then step onto it. Connection attempts are counted from
 * the log, which init() clears before each row. A test takes a count, moves the clock or reports a
 * network change, and compares the new count.
 */
#include "HubSession.h"
#include "LogLines.h"
#include "hub/MainView.h"
#include "log/Logger.h"

#include <QNetworkInformation>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace dalvo;
using dalvo::test::LoopbackServer;
using Reachability = QNetworkInformation::Reachability;

namespace {

using Session = test::HubSession;

qsizetype attempts()
{
    return test::logCount(QStringLiteral("OnServerStatus Trying to connect to"));
}

// Sends messages and waits until the hub has read them all.
bool reads(LoopbackServer &server, const QByteArray &messages)
{
    const QString received = QStringLiteral(" - Rec ");
    // Each message ends in ^ and is logged once when received, so the count must grow by the
    // number of ^ sent. For an empty array it need not grow and the wait ends at once.
    const qsizetype before = test::logCount(received);
    server.send(messages);
    return QTest::qWaitFor([&] { return test::logCount(received) == before + messages.count('^'); });
}

} // namespace

class ConnectionRetryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void logOnWithoutTheHouseFailsAfterTheDelay_data()
    {
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("challenged");
        QTest::addColumn<QByteArray>("then");
        // From the failure to the next tick.
        QTest::addColumn<int>("nextTick");
        // A first log-on fails one delay after the start, and the retry then comes a full period
        // later.
        const int period = MainView::delay;
        QTest::newRow("server never speaks") << false << false << QByteArray() << period;
        QTest::newRow("challenge and nothing more") << false << true << QByteArray() << period;
        // A device status is a valid message, but it does not complete the log-on, so the deadline
        // still holds.
        QTest::newRow("challenge and a status instead of the house")
            << false << true << QByteArray("1=1,200000=4,10001=100^") << period;
        // Its log-on restarted the timer: the tick falls on the failure.
        QTest::newRow("restored link: challenge and nothing more") << true << true << QByteArray() << 0;
    }

    void logOnWithoutTheHouseFailsAfterTheDelay()
    {
        QFETCH(bool, restored);
        QFETCH(bool, challenged);
        QFETCH(QByteArray, then);
        QFETCH(int, nextTick);
        LoopbackServer server;
        Session rig(server);
        if (restored) {
            QVERIFY(rig.lost());
            QVERIFY(rig.reconnected(MainView::LostConnectionDelay));
        } else {
            QVERIFY(rig.started());
        }
        if (challenged)
            QVERIFY(rig.answers());
        QVERIFY(reads(server, then));
        const QString waiting = rig.hub.title();
        QPointer<QTcpSocket> failed = server.client();
        // Titles are collected because on the restored link the failure and the new attempt fall
        // on the same moment. By the time the test looks, the title has already moved on from the
        // failure.
        QStringList titles;
        QObject::connect(&rig.hub, &MainView::titleChanged, [&] { titles << rig.hub.title(); });

        rig.clock.advance(MainView::delay - 1);
        QCOMPARE(rig.hub.title(), waiting);
        QVERIFY(rig.hub.hasLink());
        // Counted before the last millisecond, since in the restored row the new attempt already
        // happens during that step.
        const qsizetype before = attempts();
        rig.clock.advance(1);
        QCOMPARE(titles.value(0), QStringLiteral("Connection failed"));
        QVERIFY(test::logHasLine(QStringLiteral("Log-on not completed within 60 s")));
        // The server may delete its socket once it is closed, so a cleared pointer counts as
        // disconnected too.
        QTRY_VERIFY(!failed || failed->state() == QAbstractSocket::UnconnectedState);

        // The next tick tries again, as a new connection.
        rig.clock.advance(nextTick);
        QCOMPARE(attempts(), before + 1);
        QCOMPARE(titles.value(1), QStringLiteral("Connecting to system."));
        QVERIFY(rig.accepted());
        QVERIFY(rig.answers());
        // The failed log-on is followed by a first log-on, 10062, even in the row where the link
        // had been restored before.
        QVERIFY(server.messages().last().startsWith(QLatin1String("1=102,10062=")));
    }

    void houseInTimeKeepsTheLink()
    {
        LoopbackServer server;
        Session rig(server);
        QVERIFY(rig.located());
        const qsizetype before = attempts();
        // Ten whole periods pass without a single attempt: once the house has arrived, neither the
        // deadline nor the timer touches the link.
        rig.clock.advance(10 * MainView::delay);
        QCOMPARE(rig.hub.title(), QStringLiteral("Elm Street"));
        QVERIFY(rig.hub.hasLink());
        QCOMPARE(attempts(), before);
    }

    void restoredLinkWaitsForASlowChallenge_data()
    {
        // Milliseconds from the reconnect to the challenge; -1 stands for a challenge that never
        // comes.
        QTest::addColumn<int>("challengeAfter");
        QTest::newRow("challenge after 3 s") << 3000;
        QTest::newRow("challenge after 59.999 s") << MainView::delay - 1;
        QTest::newRow("no challenge: replaced after the delay") << -1;
    }

    void restoredLinkWaitsForASlowChallenge()
    {
        QFETCH(int, challengeAfter);
        LoopbackServer server;
        Session rig(server);
        QVERIFY(rig.lost());
        QVERIFY(rig.reconnected(MainView::LostConnectionDelay));
        const qsizetype restoring = attempts();

        // Without a challenge the clock stops one millisecond short of the delay, where the link
        // must still be the same.
        rig.clock.advance(challengeAfter < 0 ? MainView::delay - 1 : challengeAfter);
        QCOMPARE(attempts(), restoring);
        QVERIFY(rig.hub.hasLink());
        if (challengeAfter < 0) {
            rig.clock.advance(1);
            // At the full delay the silent link is replaced by a new attempt. The title still
            // speaks of the lost connection, and the log-on below is still the 10063 kind that
            // returns to the house.
            QCOMPARE(attempts(), restoring + 1);
            QCOMPARE(rig.hub.title(), QStringLiteral("Lose connect.."));
            QVERIFY(rig.accepted());
        }
        QVERIFY(rig.answers());
        QVERIFY(server.messages().last().startsWith(QLatin1String("1=102,10063=")));
        QCOMPARE(rig.hub.title(), QStringLiteral("Elm Street"));
        QCOMPARE(rig.hub.reconnectInterval(), MainView::delay);
    }

    void networkComingBackTriesAtOnce_data()
    {
        QTest::addColumn<QList<Reachability>>("reports");
        QTest::addColumn<bool>("triesAtOnce");
        QTest::newRow("back from disconnected") << QList {Reachability::Disconnected, Reachability::Online} << true;
        QTest::newRow("back from the local network") << QList {Reachability::Local, Reachability::Online} << true;
        QTest::newRow("reported twice, tried once")
            << QList {Reachability::Disconnected, Reachability::Online, Reachability::Online} << true;
        QTest::newRow("first report is no return") << QList {Reachability::Online} << false;
        QTest::newRow("going offline") << QList {Reachability::Online, Reachability::Disconnected} << false;
    }

    void networkComingBackTriesAtOnce()
    {
        QFETCH(QList<Reachability>, reports);
        QFETCH(bool, triesAtOnce);
        // The temporary server is destroyed at the end of this statement. What remains is a port
        // number where nothing listens, so attempts are refused quickly.
        const quint16 closed = std::make_unique<LoopbackServer>()->port();
        test::HubRig rig;
        rig.storage.setActiveServer({.host = QStringLiteral("127.0.0.1"), .port = QString::number(closed)});
        // Before the start there is no tick to take.
        rig.hub.onReachabilityChanged(Reachability::Disconnected);
        rig.hub.onReachabilityChanged(Reachability::Online);
        rig.hub.Start();
        // Just the attempt of Start() itself: the two reports before it caused none.
        QCOMPARE(attempts(), 1);
        // The refusal arrives in real time, while the virtual clock stands still. The link has to
        // be gone before a network report can lead to a new attempt.
        QTRY_VERIFY(!rig.hub.hasLink());

        // Half a period in, so an attempt that restarts the timer can be told from one that leaves
        // it alone.
        rig.clock.advance(MainView::delay / 2);
        for (const Reachability reachability : reports)
            rig.hub.onReachabilityChanged(reachability);
        QCOMPARE(attempts(), triesAtOnce ? 2 : 1);
        QTRY_VERIFY(!rig.hub.hasLink());

        // The attempt stands for the tick: the next one is a whole period later.
        const qsizetype before = attempts();
        // After an immediate attempt the next tick is 60 s away. Without one, just the remaining
        // 30 s of the running period are left.
        const int untilTick = triesAtOnce ? MainView::delay : MainView::delay / 2;
        rig.clock.advance(untilTick - 1);
        QCOMPARE(attempts(), before);
        rig.clock.advance(1);
        QCOMPARE(attempts(), before + 1);
    }
};

QTEST_GUILESS_MAIN(ConnectionRetryTest)
#include "ConnectionRetryTest.moc"
