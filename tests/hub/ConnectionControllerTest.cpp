#include "hub/ConnectionController.h"

#include "LogLines.h"
#include "LoopbackServer.h"
#include "ManualClock.h"
#include "config/DeploymentConfig.h"
#include "settings/LocalStorage.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dalvo;
using dalvo::test::LoopbackServer;
using dalvo::test::ManualClock;

namespace {

// A controller over settings of its own, in virtual time, with a journal of
// everything it announces. A challenge is answered as the hub answers it.
struct Rig
{
    // The connections are made in the body, when the journal and the controller both exist. The
    // lambdas hold this, so a Rig has to stay where it was built.
    Rig()
    {
        QObject::connect(&controller, &ConnectionController::titleChanged,
                         [this] { journal << "title " + controller.title(); });
        QObject::connect(&controller, &ConnectionController::demoModeChanged,
                         [this] { journal << QStringLiteral("demo %1").arg(controller.IsDemoMode()); });
        QObject::connect(&controller, &ConnectionController::weatherCleared, [this] { journal << "weather cleared"; });
        QObject::connect(&controller, &ConnectionController::locationsCleared,
                         [this] { journal << "locations cleared"; });
        QObject::connect(&controller, &ConnectionController::demoHouseChosen, [this] { journal << "demo house"; });
        QObject::connect(&controller, &ConnectionController::messageReceived, [this](const ReceivedMessage &received) {
            // A challenge starts with 5= and the rest is passed on: 5=12 is answered for 12. It is
            // noted in the journal before the answer, so what the answer causes comes after it.
            const QString message = received.text();
            journal << "message " + message;
            if (message.startsWith(QLatin1String("5=")))
                controller.answerChallenge(message.mid(2));
        });
    }

    void useServer(const QString &host, const QString &port = QString())
    {
        storage.setActiveServer({.host = host, .port = port});
    }

    // Empties the journal as it returns it, so the next comparison covers just what happened
    // since.
    QStringList take() { return std::exchange(journal, {}); }

    QTemporaryDir folder;
    // Needs the folder above it for its path and is itself needed by the controller below, so
    // these members must keep their order.
    LocalStorage storage {folder.filePath(QStringLiteral("settings.ini")), QStringLiteral("DalvoClientTest")};
    ManualClock clock;
    ConnectionController controller {storage, clock, DeploymentConfig::DefaultChallengeFactor};
    QStringList journal;
};

// Accepts the next client and plays the challenge; true once answered.
bool challenge(LoopbackServer &server, QTcpSocket *previous, qsizetype answered)
{
    // The earlier socket tells a new connection from the old one. Pass nullptr for the first
    // client, and in answered the number of messages the server already has; one more than that
    // counts as the reply.
    if (!QTest::qWaitFor([&] { return server.client() && server.client() != previous; }))
        return false;
    server.send("5=12^");
    return QTest::qWaitFor([&] { return server.messages().size() > answered; });
}

} // namespace

class ConnectionControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void connectAnnouncesInOrder()
    {
        LoopbackServer server;
        Rig rig;
        rig.controller.Connect();
        // There is no demo line here, because the controller is in demo mode from the start and
        // the signal reports changes only.
        QCOMPARE(rig.take(), (QStringList {"locations cleared", "title ...", "weather cleared", "demo house"}));
        QVERIFY(!rig.controller.hasLink());

        rig.useServer(QStringLiteral("127.0.0.1"), QString::number(server.port()));
        rig.controller.Connect();
        QCOMPARE(rig.take(),
                 (QStringList {"locations cleared", "demo 0", "title Connecting to system.", "weather cleared"}));
        // The link exists as soon as Connect() returns, before the server has accepted it.
        QVERIFY(rig.controller.hasLink());

        // Back to the demo house, the open link stays as it is.
        rig.useServer(QString());
        rig.controller.Connect();
        QCOMPARE(rig.take(),
                 (QStringList {"locations cleared", "demo 1", "title ...", "weather cleared", "demo house"}));
        QVERIFY(rig.controller.hasLink());
    }

    void aTakenHouseLostIsLoggedOnAgain()
    {
        LoopbackServer server;
        Rig rig;
        rig.useServer(QStringLiteral("127.0.0.1"), QString::number(server.port()));
        rig.controller.Start();
        QVERIFY(challenge(server, nullptr, 0));
        // The first log-on carries 10062; after a house was taken and lost, the next one carries
        // 10063.
        QVERIFY(server.messages().at(0).startsWith(QLatin1String("1=102,10062=")));
        QCOMPARE(rig.controller.title(), QStringLiteral("Connected."));
        QVERIFY(rig.journal.contains(QStringLiteral("message 5=12")));

        rig.controller.ShowLocation(QStringLiteral("Elm Street"));
        // Marks the log-on as complete. The later steps build on it: the loss is titled as a lost
        // connection and the retry uses the shorter path back to the same house.
        rig.controller.HouseTaken();
        QCOMPARE(rig.controller.LocationText(), QStringLiteral("Elm Street"));
        // Kept just to be compared in challenge(), which must not mistake the closed client for
        // the new one.
        QTcpSocket *first = server.client();
        server.closeClient();
        QTRY_COMPARE(rig.controller.title(), QStringLiteral("Lose connect.."));
        QCOMPARE(rig.controller.reconnectInterval(), ConnectionController::LostConnectionDelay);

        // The retry is due on the virtual clock, so the new connection starts here without a real
        // wait.
        rig.clock.advance(ConnectionController::LostConnectionDelay);
        QVERIFY(challenge(server, first, 1));
        QVERIFY(server.messages().at(1).startsWith(QLatin1String("1=102,10063=")));
        // The location shown before the loss returns as the title, with no new ShowLocation()
        // call.
        QCOMPARE(rig.controller.title(), QStringLiteral("Elm Street"));
        QCOMPARE(rig.controller.reconnectInterval(), ConnectionController::delay);
        QVERIFY(dalvo::test::logHasLine(QStringLiteral("UserReLogOnB64")));
    }

    // Nothing else holds a message handed on, so that the hub can let a
    // house message go before it indexes the list.
    void aMessageReachesItsReceiverHeldByNoOneElse()
    {
        LoopbackServer server;
        Rig rig;
        QStringList received;
        QObject::connect(&rig.controller, &ConnectionController::messageReceived, [&](const ReceivedMessage &message) {
            received << message.text() + (message.bytes().isDetached() ? " alone" : " shared");
        });
        rig.useServer(QStringLiteral("127.0.0.1"), QString::number(server.port()));
        rig.controller.Start();
        QVERIFY(challenge(server, nullptr, 0));
        QCOMPARE(received, QStringList {"5=12 alone"});
    }
};

QTEST_GUILESS_MAIN(ConnectionControllerTest)
#include "ConnectionControllerTest.moc"
