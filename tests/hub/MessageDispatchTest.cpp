/*
 * Checks which receiver calls the text of one server message leads to. One test feeds messages
 * through FakeHouse and compares the house details and challenges it noted, while signal spies
 * show that no status came of them. The other puts a MessageDispatch on a receiver that throws, to
 * show that the failure is logged and that later messages on the same dispatcher still get
 * through.
 */
#include "hub/MessageDispatch.h"

#include "FakeHouse.h"
#include "LogLines.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace dalvo;
using dalvo::test::FakeHouse;

namespace {

// Notes every call; the house details fail.
class FailingReceiver final : public MessageDispatch::Receiver
{
public:
    DeviceManager *devices() const override { return nullptr; }
    void broadcastStatus(const StatusChangeEventArgs &event) override { calls << "status " + event.Identification(); }
    void broadcastThermostatStatus(const StatusChangeEventArgs &event) override
    {
        calls << "thermostat " + event.Identification();
    }
    void takeHouseDetails(ReceivedMessage &, const QString &locationName) override
    {
        // Noted before the throw, so the failed call still shows in the list.
        calls << "house " + locationName;
        throw std::runtime_error("fake failure");
    }
    void answerChallenge(const QString &challenge) override { calls << "challenge " + challenge; }

    // One list for every kind of call, so a comparison checks their order too.
    QStringList calls;
};

} // namespace

class MessageDispatchTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Logger::clear(); }

    void sessionMessagesGoToTheReceiver_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("houseDetails");
        QTest::addColumn<QStringList>("challenges");
        QTest::newRow("challenge") << "5=12" << QStringList {} << QStringList {"12"};
        QTest::newRow("house details") << "4=Elm Street,90210,QUJD" << QStringList {"Elm Street|90210|QUJD"}
                                       << QStringList {};
        // The row above joins its fields with "|"; here a lone field must come without a
        // separator.
        QTest::newRow("house details without a list") << "4=Elm Street" << QStringList {"Elm Street"} << QStringList {};
        QTest::newRow("other kind") << "3=12" << QStringList {} << QStringList {};
        QTest::newRow("empty") << "" << QStringList {} << QStringList {};
    }

    void sessionMessagesGoToTheReceiver()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, houseDetails);
        QFETCH(QStringList, challenges);
        FakeHouse receiver;
        QSignalSpy statuses(&receiver, &StatusFeed::statusChange);
        QSignalSpy thermostats(&receiver, &StatusFeed::thermostatStatusChange);
        receiver.receive(message);
        QCOMPARE(receiver.houseDetails, houseDetails);
        QCOMPARE(receiver.challenges, challenges);
        QCOMPARE(statuses.size() + thermostats.size(), 0);
    }

    void aFailingReceiverEndsTheMessageAndIsLogged()
    {
        FailingReceiver receiver;
        MessageDispatch dispatch(receiver);
        // The exception has to stay inside this call, or the checks below would not run.
        dispatch.ProcessServerMessage(QStringLiteral("4=Elm Street,90210"));
        QVERIFY(dalvo::test::logHasLine(QStringLiteral("fake failure")));
        dispatch.ProcessServerMessage(QStringLiteral("1=1,200000=4,10001=255"));
        dispatch.ProcessServerMessage(QStringLiteral("5=12"));
        // "status 4" takes its number from field 200000, and comes through although devices() is
        // null.
        QCOMPARE(receiver.calls, (QStringList {"house Elm Street", "status 4", "challenge 12"}));
    }
};

QTEST_GUILESS_MAIN(MessageDispatchTest)
#include "MessageDispatchTest.moc"
