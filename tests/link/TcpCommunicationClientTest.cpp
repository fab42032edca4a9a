/*
 * Drives a TcpCommunicationClient against servers on loopback and compares the events it raises,
 * the entries it logs and the bytes it puts on the wire. Most tests start a server, connect the
 * link, wait for its events in a Recorder and then look at the shared Logger. They cover splitting
 * and decoding of arrivals, redaction of secrets in the log, failed sends and connects, and
 * closing from either end. The rest put the link under load or delete it from inside its own
 * notifications. Connecting and receiving need a running event loop, hence the QTRY checks and the
 * processEvents calls.
 */
#include "link/TcpCommunicationClient.h"

#include "ClientLogLines.h"
#include "FloodServer.h"
#include "LoopbackServer.h"
#include "PeakGrowth.h"
#include "SanitizedMemory.h"
#include "log/Logger.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using dalvo::Logger;
using dalvo::ServerCommEvent;
using dalvo::TcpCommunicationClient;
using dalvo::test::LoopbackServer;

namespace {

// Reads only the field that belongs to the event's kind; a kind that is neither data nor status
// counts as an error. A field left unset gives "<unset>", so it cannot pass for an empty message
// in a comparison.
QString fieldOfKind(const ServerCommEvent &event)
{
    const std::optional<QString> &field = event.Kind() == ServerCommEvent::SERVER_DATA ? event.ServerMessage()
        : event.Kind() == ServerCommEvent::SERVER_STATUS                               ? event.ServerStatus()
                                                                                       : event.ServerError();
    return field.value_or(QStringLiteral("<unset>"));
}

// Every notification of a link as "Kind: text", in the order raised.
class Recorder : public QObject
{
public:
    // One lambda serves all three signals, so events of different kinds land in one list in the
    // order they were raised. With the recorder as context object, the connections end when it is
    // destroyed.
    explicit Recorder(TcpCommunicationClient *link)
    {
        const auto record = [this](const ServerCommEvent &event) {
            events << event.Kind() + QStringLiteral(": ") + fieldOfKind(event);
        };
        connect(link, &TcpCommunicationClient::serverData, this, record);
        connect(link, &TcpCommunicationClient::serverStatus, this, record);
        connect(link, &TcpCommunicationClient::serverError, this, record);
    }

    QStringList events;
};

// A camera password that must never reach the log.
const QString Canary = QStringLiteral("K4n4ryPw");

// This and the two helpers below build the "Kind: text" form that Recorder stores, so expected
// lists can be compared with its events directly.
QString status(const QString &text)
{
    return QStringLiteral("ServerStatus: ") + text;
}

QString error(const QString &text)
{
    return QStringLiteral("ServerError: ") + text;
}

QString data(const QString &text)
{
    return QStringLiteral("ServerData: ") + text;
}

// The line break is part of the status text itself and so must be in the expected event.
QString trying(quint16 port)
{
    return status(QStringLiteral("Trying to connect to 127.0.0.1:%1\n").arg(port));
}

// The text of a log entry, without its date and time.
QString logText(const QString &entry)
{
    // Cuts at the first " - " and skips its three characters, so a later " - " inside the message
    // stays in the text.
    return entry.mid(entry.indexOf(QStringLiteral(" - ")) + 3);
}

QStringList logTexts()
{
    QStringList texts;
    for (const QString &entry : Logger::CommLog())
        texts << logText(entry);
    return texts;
}

// Listens on port 0, for which the system picks a free port, and returns that number. The server
// is destroyed on return, so a connection to the port then finds no listener and is refused.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        qFatal("cannot listen: %s", qPrintable(server.errorString()));
    return server.serverPort();
}

// Sends the arrivals one by one, each delivered before the next is written.
bool sendArrivals(LoopbackServer &server, const QList<QByteArray> &arrivals)
{
    for (const QByteArray &arrival : arrivals) {
        server.send(arrival);
        // Waits until the piece has left the server's socket, then lets the link's side run.
        // Without both steps two pieces could reach the link as one arrival, and the rows about
        // split messages would test nothing. A timeout gives false.
        if (!QTest::qWaitFor([&server] { return server.client()->bytesToWrite() == 0; }))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

} // namespace

// Where a test has a server, it is declared before the link, so the link is destroyed first and
// never outlives its peer.
class TcpCommunicationClientTest : public QObject
{
    Q_OBJECT
private slots:
    // The log is shared by the whole process; entries of an earlier test would upset the checks of
    // the last entry and of the whole log.
    void init() { Logger::clear(); }

    void cleanup()
    {
        // Sockets are released with deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void connectReportsTryingThenConnected()
    {
        LoopbackServer server;
        TcpCommunicationClient link;
        Recorder recorder(&link);
        QStringList loggedWhenRaised;
        // Takes the last log entry at the moment a status is raised. Looking at the log afterwards
        // could not tell whether the entry came before or after the signal.
        connect(&link, &TcpCommunicationClient::serverStatus, this, [&loggedWhenRaised] {
            const QStringList &log = Logger::CommLog();
            loggedWhenRaised << (log.isEmpty() ? QString() : logText(log.last()));
        });

        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        QTRY_COMPARE(recorder.events, QStringList({trying(server.port()), status(QStringLiteral("connected"))}));
        // Each status is in the log, without a line break added, before it is raised.
        QCOMPARE(loggedWhenRaised,
                 QStringList({QStringLiteral("Trying to connect to 127.0.0.1:%1\n").arg(server.port()),
                              QStringLiteral("connected")}));
    }

    void receivesMessages_data()
    {
        QTest::addColumn<QList<QByteArray>>("arrivals");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("one message") << QList<QByteArray> {"1=5,10=abc^"} << QStringList {"1=5,10=abc"};
        QTest::newRow("in two pieces") << QList<QByteArray> {"1=5,", "10=abc^"} << QStringList {"1=5,10=abc"};
        QTest::newRow("three in one arrival") << QList<QByteArray> {"a^b^c^"} << QStringList {"a", "b", "c"};
        // The second marker ends a message of no characters, which is raised as well, not skipped.
        QTest::newRow("two end markers") << QList<QByteArray> {"a^^"} << QStringList {"a", ""};
        // "a" is raised from the first arrival, while "b" is held until "c^" completes it as "bc".
        QTest::newRow("trailing piece waits for its end") << QList<QByteArray> {"a^b", "c^"} << QStringList {"a", "bc"};
        // The "!@~" that starts each sent message has no special meaning on the way in and stays
        // in the text.
        QTest::newRow("bytes kept as they are") << QList<QByteArray> {"!@~a b\r\n^"} << QStringList {"!@~a b\r\n"};
        QTest::newRow("UTF-8 letter as one character") << QList<QByteArray> {"Caf\xc3\xa9^"} << QStringList {"Café"};
        // The three bytes of the euro sign are split over two arrivals, so decoding has to wait
        // until the whole message is there.
        QTest::newRow("UTF-8 letter split between arrivals")
            << QList<QByteArray> {"Caf\xc3", "\xa9 \xe2\x82", "\xac^"} << QStringList {"Café €"};
        // A lone 0xE9 at the end of a message is not valid UTF-8, so the message is read as
        // Latin-1, where that byte is é.
        QTest::newRow("Latin-1 letter as one character") << QList<QByteArray> {"Caf\xe9^"} << QStringList {"Café"};
        // The same letter comes once as UTF-8 and once as Latin-1 in one arrival; the encoding
        // chosen for one message must not carry over to the next.
        QTest::newRow("each message read on its own")
            << QList<QByteArray> {"K\xc3\xbc^K\xfc^"} << QStringList {"Kü", "Kü"};
        // 0xC3 0xA9 alone would be é, but the 0xFF makes the message as a whole invalid, so each
        // of its bytes becomes one character.
        QTest::newRow("invalid UTF-8 byte for byte")
            << QList<QByteArray> {"\xc3\xa9\xff^"} << QStringList {QString(QChar(0xC3)) + QChar(0xA9) + QChar(0xFF)};
        // 0xC0 0xBE is a two-byte form of ">", which UTF-8 forbids. It must give two characters
        // and not a ">".
        QTest::newRow("overlong UTF-8 byte for byte")
            << QList<QByteArray> {"\xc0\xbe^"} << QStringList {QString(QChar(0xC0)) + QChar(0xBE)};
    }

    void receivesMessages()
    {
        QFETCH(QList<QByteArray>, arrivals);
        QFETCH(QStringList, messages);
        LoopbackServer server;
        TcpCommunicationClient link;
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(server.waitForClient());
        // Attached only after the connection is made, because the expected list holds data events
        // alone and no connection statuses.
        Recorder recorder(&link);

        QVERIFY(sendArrivals(server, arrivals));
        QStringList expected;
        QStringList logged;
        for (const QString &message : messages) {
            expected << data(message);
            logged << QStringLiteral("Rec ") + message + QStringLiteral("\r\n");
        }
        QTRY_COMPARE(recorder.events, expected);
        // Connecting has logged entries of its own, so only as many entries as there are messages
        // are compared, counted from the end.
        QCOMPARE(logTexts().mid(logTexts().size() - logged.size()), logged);
    }

    // In messages of kind 600 and 602 the log text ends right after the "=" of the first field
    // 10011 or 10012, so anything that follows the value is dropped with it.
    void cameraCommandValuesStayOutOfTheLog_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::newRow("Base64 value") << "1=602,200000=cam1,10010=PanPassword,10012=c2VjcmV0"
                                      << "Rec 1=602,200000=cam1,10010=PanPassword,10012=\r\n";
        QTest::newRow("plain value") << "1=600,200000=cam1,10010=PanUser,10011=admin"
                                     << "Rec 1=600,200000=cam1,10010=PanUser,10011=\r\n";
        QTest::newRow("after a line break") << "\r\n1=602,200000=cam1,10010=PanPassword,10012=c2VjcmV0"
                                            << "Rec \r\n1=602,200000=cam1,10010=PanPassword,10012=\r\n";
        QTest::newRow("kind with a leading zero") << "01=600,200000=cam1,10010=SnapShot,10011=/s.jpg?pwd=x"
                                                  << "Rec 01=600,200000=cam1,10010=SnapShot,10011=\r\n";
        // Field 10011 is kept here because the kind is 1; the field id alone does not cause
        // redaction.
        QTest::newRow("not a camera answer") << "1=1,200000=5,10011=7"
                                             << "Rec 1=1,200000=5,10011=7\r\n";
        // The hub reads ids as numbers: every way of writing one is redacted.
        QTest::newRow("blank before the id") << "1=600,200000=cam1,10010=PanPassword, 10011=" + Canary
                                             << "Rec 1=600,200000=cam1,10010=PanPassword, 10011=\r\n";
        QTest::newRow("id with a leading zero") << "1=600,200000=cam1,10010=PanPassword,010011=" + Canary
                                                << "Rec 1=600,200000=cam1,10010=PanPassword,010011=\r\n";
        // The value is Base64, which the search for the plain canary would not find, so in this
        // row it is the exact comparison of the entry that shows the value is gone.
        QTest::newRow("line break before the id")
            << "1=602,200000=cam1,10010=PanPassword,\r\n10012=" + QString::fromLatin1(Canary.toLatin1().toBase64())
            << "Rec 1=602,200000=cam1,10010=PanPassword,\r\n10012=\r\n";
        // "+10011.0" has the numeric value 10011, so comparing the id as text would miss it.
        QTest::newRow("id with a sign and a fraction") << "1=600,200000=cam1,10010=PanPassword,+10011.0=" + Canary
                                                       << "Rec 1=600,200000=cam1,10010=PanPassword,+10011.0=\r\n";
        // 4294977307 is 4294967296 + 10011, so cut down to 32 bits it becomes 10011.
        QTest::newRow("id wrapped to 32 bits") << "1=600,200000=cam1,10010=PanPassword,4294977307=" + Canary
                                               << "Rec 1=600,200000=cam1,10010=PanPassword,4294977307=\r\n";
        // The hub takes the value from where its field first appears.
        QTest::newRow("field inside the camera key") << "1=600,200000=cam10011=" + Canary + ",10010=PanPassword,10011=x"
                                                     << "Rec 1=600,200000=cam10011=\r\n";
        // Field 11 is not 10011, so the first command stays whole, and the text is cut only at the
        // 10012 of the second.
        QTest::newRow("second command") << "1=602,200000=cam1,10010=PanUser,11=x,10010=PanPassword, 10012=" + Canary
                                        << "Rec 1=602,200000=cam1,10010=PanUser,11=x,10010=PanPassword, 10012=\r\n";
    }

    void cameraCommandValuesStayOutOfTheLog()
    {
        QFETCH(QString, message);
        QFETCH(QString, logged);
        LoopbackServer server;
        TcpCommunicationClient link;
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(server.waitForClient());
        Recorder recorder(&link);
        // Made after the connection, because the comparison below expects exactly one line in the
        // category.
        const dalvo::test::ClientLogLines category;

        server.send(message.toLatin1() + '^');
        // Redaction concerns the log alone: the subscriber must still get the message with its
        // value.
        QTRY_COMPARE(recorder.events, QStringList {data(message)});
        QCOMPARE(logTexts().last(), logged);
        // Searches every entry, so the canary may not turn up in an additional line either.
        QVERIFY(!logTexts().join(QString()).contains(Canary));
        // The logging category gets the same redacted text.
        QCOMPARE(category.texts(), QStringList {logged.chopped(2)});
    }

    void sendWritesFramedUtf8_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "1=101,200000=5,10004=1^"
                               << "Send 1=101,200000=5,10004=1^\r\n";
        QTest::newRow("non-ASCII text") << QStringLiteral("1=1,10=Küche €^")
                                        << QStringLiteral("Send 1=1,10=Küche €^\r\n");
        // For kind 102 the value of item 10062 or 10063 is left out of the log, together with the
        // end marker behind it.
        QTest::newRow("log-on") << "1=102,10062=QUJDRA==^"
                                << "Send 1=102,10062=\r\n";
        QTest::newRow("log-on again") << "1=102,10063=QUJDRA==^"
                                      << "Send 1=102,10063=\r\n";
        QTest::newRow("other system item") << "1=102,10064=5^"
                                           << "Send 1=102,10064=5^\r\n";
        // Kind 1020 begins with the digits of 102 but is a different kind, so its item 10062 is
        // logged in full.
        QTest::newRow("other device type") << "1=1020,10062=5^"
                                           << "Send 1=1020,10062=5^\r\n";
    }

    void sendWritesFramedUtf8()
    {
        QFETCH(QString, message);
        LoopbackServer server;
        TcpCommunicationClient link;
        Recorder recorder(&link);
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        // The two events are "Trying" and "connected". A send before the second one would fail
        // with "not connected".
        QTRY_COMPARE(recorder.events.size(), 2);
        QVERIFY(server.waitForClient());
        const dalvo::test::ClientLogLines category;

        QVERIFY(link.SendToServer(message));
        QTEST(logText(Logger::CommLog().last()), "logged");
        // The log-on answer stays out of the logging category too.
        QCOMPARE(category.texts().size(), 1);
        QTEST(category.texts().first() + QStringLiteral("\r\n"), "logged");
        // The link puts "!@~" in front and encodes as UTF-8, but adds no end: the "^" has to be in
        // the caller's text already.
        const QByteArray wire = "!@~" + message.toUtf8();
        QTRY_COMPARE(server.received(), wire);
    }

    // The failure text depends on the state of the link: "no connection" before the first connect
    // and after the peer has closed, "not connected" while connecting and after CloseComm.
    void sendFails_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("failure");
        QTest::newRow("before connect") << "before connect"
                                        << "no connection";
        QTest::newRow("while connecting") << "while connecting"
                                          << "not connected";
        QTest::newRow("after CloseComm") << "after CloseComm"
                                         << "not connected";
        QTest::newRow("after the peer closed") << "after the peer closed"
                                               << "no connection";
    }

    void sendFails()
    {
        QFETCH(QString, when);
        LoopbackServer server;
        TcpCommunicationClient link;
        Recorder recorder(&link);
        if (when != QStringLiteral("before connect"))
            link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        if (when == QStringLiteral("after CloseComm") || when == QStringLiteral("after the peer closed")) {
            QTRY_COMPARE(recorder.events.size(), 2);
            // The server must have its side of the connection as well, or closeClient below would
            // have nothing to close.
            QVERIFY(server.waitForClient());
        }
        if (when == QStringLiteral("after CloseComm"))
            link.CloseComm();
        if (when == QStringLiteral("after the peer closed")) {
            server.closeClient();
            // The third event is the link's "closed" status; only then has the link noticed that
            // the peer is gone.
            QTRY_COMPARE(recorder.events.size(), 3);
        }

        QFETCH(QString, failure);
        // In the "while connecting" case no event loop has run since connectToServer, so the
        // connection cannot have been reported yet.
        QVERIFY(!link.SendToServer(QStringLiteral("1=2^")));
        const QStringList texts = logTexts();
        // The message is logged even though it is not sent, and the reason follows as an entry of
        // its own.
        QCOMPARE(texts.mid(texts.size() - 2),
                 QStringList({QStringLiteral("Send 1=2^\r\n"),
                              QStringLiteral(" SendToServer error ") + failure + QStringLiteral("\r\n")}));
    }

    // A flood comes a bounded batch to a turn of the event loop, so a timer
    // set meanwhile fires between batches; order holds, "closed" comes last.
    void peerCloseReportsClosedAfterTheMessages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qsizetype>("minimumTurns");
        QTest::newRow("no messages") << 0 << qsizetype(0);
        // Full batches alone would take three turns, and the five messages left over a fourth. The
        // timer of the last turn may still be due when the comparison succeeds, so only three
        // counted batches are required.
        QTest::newRow("a flood") << 3 * TcpCommunicationClient::MaxMessagesPerTurn + 5 << qsizetype(3);
        // The end is seen while bytes still wait in the socket's bounded buffer.
        QTest::newRow("more than the read buffer")
            << int(3 * TcpCommunicationClient::ReadBufferBytes / 30) << qsizetype(3);
    }

    void peerCloseReportsClosedAfterTheMessages()
    {
        QFETCH(int, count);
        QFETCH(qsizetype, minimumTurns);
        LoopbackServer server;
        TcpCommunicationClient link;
        Recorder recorder(&link);
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(server.waitForClient());
        QTRY_COMPARE(recorder.events, QStringList({trying(server.port()), status(QStringLiteral("connected"))}));
        // Drops the two connection statuses, so the list can be compared from the first message
        // on.
        recorder.events.clear();

        QByteArray flood;
        QStringList expected;
        for (int i = 0; i < count; ++i) {
            // A message takes at least 23 bytes, so the 3 * ReadBufferBytes / 30 messages of the
            // last row fill the read buffer more than twice.
            flood += "1=1,200000=" + QByteArray::number(i) + ",10001=255^";
            expected << data(QStringLiteral("1=1,200000=%1,10001=255").arg(i));
        }
        expected << status(QStringLiteral("closed"));
        // The first message of a turn sets a zero timer, which counts the
        // turn's messages on the next turn.
        int turns = 0;
        // The number of events at the last count; the difference to the current number is the size
        // of a batch.
        qsizetype messagesAtTurn = 0;
        QList<qsizetype> batches;
        // Gone before what the counting reads: a turn's timer still due when
        // the test ends never fires into the next one.
        const QObject counting;
        connect(&link, &TcpCommunicationClient::serverData, &counting, [&] {
            // turns counts the messages since the last timer fired, so just the first of them sets
            // a new timer. The recorder was connected earlier and has already stored the message
            // by now.
            if (turns++ == 0) {
                QTimer::singleShot(0, &counting, [&] {
                    batches << recorder.events.size() - messagesAtTurn;
                    messagesAtTurn = recorder.events.size();
                    turns = 0;
                });
            }
        });
        server.send(flood);
        // Closes right behind the flood, so the end of the connection can become known while
        // messages still wait to be handed over.
        server.closeClient();
        QTRY_COMPARE(recorder.events, expected);
        QCOMPARE(logText(Logger::CommLog().last()), QStringLiteral("closed"));
        // Fewer batches would mean that the flood held up the event loop, even if every message
        // arrived in order.
        QVERIFY(batches.size() >= minimumTurns);
        for (const qsizetype batch : std::as_const(batches))
            QVERIFY2(batch <= TcpCommunicationClient::MaxMessagesPerTurn, qPrintable(QString::number(batch)));
    }

    // A server that sends faster than the messages are handed over is made to
    // wait: the link reads no more while it has messages to hand over, so its
    // memory stays bounded whatever the server sends.
    void floodingServerWaitsForTheLink()
    {
        QByteArray statuses;
        for (int i = 0; i < 2000; ++i)
            statuses += "1=1,200000=" + QByteArray::number(i) + ",10001=255^";
        const dalvo::test::FloodServer server(statuses);
        const dalvo::test::PeakGrowth growth;
        // The 32 MiB limit applies to the growth of memory during the test, not to the total use
        // of the process.
        constexpr qint64 Bound = qint64(32) * 1024 * 1024;
        constexpr int Messages = dalvo::test::scaled(200000);
        TcpCommunicationClient link;
        QEventLoop loop;
        int received = 0;
        // The memory check runs once per 1000 messages. The loop is the context object and is
        // destroyed before the link, so no handler can run on variables that are gone.
        connect(&link, &TcpCommunicationClient::serverData, &loop, [&] {
            // Stops early once over the bound, where an unbounded link would
            // go on to take all memory.
            if (++received == Messages || (received % 1000 == 0 && growth.bytes() > Bound))
                loop.quit();
        });
        // A status other than "Trying" or "connected", such as "closed", means that no more
        // messages will come. Quitting then lets the test fail at once instead of after the
        // timeout.
        connect(&link, &TcpCommunicationClient::serverStatus, &loop, [&](const ServerCommEvent &event) {
            if (event.ServerStatus() != QLatin1String("connected") && !event.ServerStatus()->startsWith(u"Trying"))
                loop.quit();
        });
        // Ends the wait after a minute if neither enough messages nor a final status arrive; the
        // count check below then fails.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        loop.exec();
        link.CloseComm();
        QVERIFY2(growth.bytes() <= Bound, qPrintable(QString::number(growth.bytes())));
        // quit() does not stop the batch being handed over, so the count may go past Messages. Too
        // low a count shows that the loop ended for another reason, where small memory growth
        // would prove nothing.
        QVERIFY(received >= Messages);
    }

    void refusedConnectionRaisesTryingThenError()
    {
        const quint16 port = closedPort();
        TcpCommunicationClient link;
        Recorder recorder(&link);
        link.connectToServer(QStringLiteral("127.0.0.1"), port);
        const QStringList expected {trying(port), error(QStringLiteral("Unable to connect"))};
        QTRY_COMPARE(recorder.events, expected);
        // One more round of events, to show that no "closed" or second error follows the failure.
        QCoreApplication::processEvents();
        QCOMPARE(recorder.events, expected);
        QVERIFY(!link.SendToServer(QStringLiteral("1=2^")));
        QCOMPARE(logText(Logger::CommLog().last()), QStringLiteral(" SendToServer error no connection\r\n"));
    }

    void generalSocketErrorIsAStatus()
    {
        // A proxy that refuses is a socket error other than refusal by the server.
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), closedPort()));
        // The application proxy holds for the whole process. The guard resets it even when a
        // failed check returns early, so later tests do not inherit it.
        const auto restore = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); });
        TcpCommunicationClient link;
        Recorder recorder(&link);
        // Qt connects to loopback addresses without the application proxy, so the target has to be
        // another address. This one is reserved for documentation, and the refusing proxy ends the
        // attempt first.
        link.connectToServer(QStringLiteral("192.0.2.1"), 4000);
        // The socket's own error text is raised as a status; "Unable to connect" as an error does
        // not appear here.
        const QStringList expected {status(QStringLiteral("Trying to connect to 192.0.2.1:4000\n")),
                                    status(QStringLiteral("Connection to proxy refused"))};
        QTRY_COMPARE(recorder.events, expected);
        QCoreApplication::processEvents();
        QCOMPARE(recorder.events, expected);
        QCOMPARE(logText(Logger::CommLog().last()), QStringLiteral("Connection to proxy refused"));
        QVERIFY(!link.SendToServer(QStringLiteral("1=2^")));
        QCOMPARE(logText(Logger::CommLog().last()), QStringLiteral(" SendToServer error no connection\r\n"));
    }

    void portOutOfRangeFailsAtOnce_data()
    {
        QTest::addColumn<int>("port");
        // As a 16-bit number 65536 would turn into 0 and -1 into 65535, so the range has to be
        // checked on the int.
        QTest::newRow("above") << 65536;
        QTest::newRow("negative") << -1;
    }

    void portOutOfRangeFailsAtOnce()
    {
        QFETCH(int, port);
        TcpCommunicationClient link;
        Recorder recorder(&link);
        link.connectToServer(QStringLiteral("127.0.0.1"), port);
        const QStringList expected {status(QStringLiteral("Trying to connect to 127.0.0.1:%1\n").arg(port)),
                                    error(QStringLiteral("Unable to connect")),
                                    status(QStringLiteral("Port %1 is outside 0..65535\n").arg(port))};
        // A plain comparison with no waiting: all three events must have been raised before
        // connectToServer returns, the reason last.
        QCOMPARE(recorder.events, expected);
        QCoreApplication::processEvents();
        QCOMPARE(recorder.events, expected);
        QVERIFY(!link.SendToServer(QStringLiteral("1=2^")));
        QCOMPARE(logText(Logger::CommLog().last()), QStringLiteral(" SendToServer error no connection\r\n"));
    }

    void closeCommRaisesNothing_data()
    {
        QTest::addColumn<bool>("waitUntilConnected");
        QTest::newRow("while connecting") << false;
        QTest::newRow("connected") << true;
    }

    void closeCommRaisesNothing()
    {
        QFETCH(bool, waitUntilConnected);
        LoopbackServer server;
        TcpCommunicationClient link;
        Recorder recorder(&link);
        // Closing a link that was never connected must raise nothing and must not stop the connect
        // that follows.
        link.CloseComm();
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        if (waitUntilConnected) {
            QVERIFY(server.waitForClient());
            QTRY_COMPARE(recorder.events.size(), 2);
        }
        const QStringList before = recorder.events;

        link.CloseComm();
        // The server's socket shows that the connection really ended, since the link itself gives
        // no sign of it.
        if (waitUntilConnected)
            QTRY_COMPARE(server.client()->state(), QAbstractSocket::UnconnectedState);
        QCoreApplication::processEvents();
        QCOMPARE(recorder.events, before);
    }

    // CloseComm follows the send with no event loop in between, so the bytes may still wait in the
    // link's socket. Closing has to write them out first; dropping the connection at once would
    // lose them.
    void closeCommSendsWhatWasWritten()
    {
        LoopbackServer server;
        TcpCommunicationClient link;
        Recorder recorder(&link);
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(server.waitForClient());
        QTRY_COMPARE(recorder.events.size(), 2);

        QVERIFY(link.SendToServer(QStringLiteral("1=2^")));
        link.CloseComm();
        QTRY_COMPARE(server.client()->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(server.received(), QByteArray("!@~1=2^"));
    }

    void overLongMessageIsDropped_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("dropped");
        // The limit counts the bytes before the end marker: 33554432 are accepted, 33554433 are
        // not.
        QTest::newRow("at the limit") << TcpCommunicationClient::MaxMessageBytes << false;
        QTest::newRow("one byte over") << TcpCommunicationClient::MaxMessageBytes + 1 << true;
    }

    void overLongMessageIsDropped()
    {
        QFETCH(qsizetype, length);
        QFETCH(bool, dropped);
        LoopbackServer server;
        TcpCommunicationClient link;
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(server.waitForClient());
        QList<qsizetype> lengths;
        QString last;
        // Keeps the sizes and only the latest text. The filler is ASCII, so the number of
        // characters equals the number of bytes.
        connect(&link, &TcpCommunicationClient::serverData, this, [&](const ServerCommEvent &event) {
            last = event.ServerMessage().value_or(QString());
            lengths << last.size();
        });

        // "next" shows that after a dropped message the link picks up again behind its end marker.
        server.send(QByteArray(length, 'x') + "^next^");
        QTRY_COMPARE_WITH_TIMEOUT(lengths.size(), dropped ? 1 : 2, 30000);
        QCOMPARE(last, QStringLiteral("next"));
        QList<qsizetype> expected;
        if (!dropped)
            expected << length;
        // The 4 is the size of "next", which arrives in both rows: at the limit the list is
        // 33554432, 4 and one byte over it is just 4.
        QCOMPARE(lengths, expected << 4);
        const QStringList errors = logTexts().filter(QRegularExpression(QStringLiteral("^<Error> ")));
        QStringList expectedErrors;
        if (dropped)
            expectedErrors << QStringLiteral("<Error> Incoming message longer than 33554432 bytes dropped\r\n");
        QCOMPARE(errors, expectedErrors);
    }

    void subscriberMayDropTheLink_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("deleteAtOnce");
        // The events expected last, from the one that makes the subscriber drop the link; earlier
        // ones are not compared.
        QTest::addColumn<QStringList>("tail");
        // The last log entry once the link is gone starts with this.
        QTest::addColumn<QString>("loggedLast");
        const QString unable = error(QStringLiteral("Unable to connect"));
        const QString closed = status(QStringLiteral("closed"));
        const QString failure = status(QStringLiteral("Port 70000 is outside 0..65535\n"));
        const QString trying = QStringLiteral("Trying to connect to 127.0.0.1:");
        const QString outside = QStringLiteral("Port 70000 is outside 0..65535\n");
        QTest::newRow("closed, deleteLater") << "closed" << false << QStringList {closed} << "closed";
        QTest::newRow("closed, delete") << "closed" << true << QStringList {closed} << "closed";
        // A refusal adds no log entry of its own, so the "Trying" entry stays the last one.
        QTest::newRow("refused, deleteLater") << "refused" << false << QStringList {unable} << trying;
        QTest::newRow("refused, delete") << "refused" << true << QStringList {unable} << trying;
        // Dropped later, the link still finishes its failure report; the
        // reason is in the log either way.
        QTest::newRow("start fails, deleteLater") << "start fails" << false << QStringList {unable, failure} << outside;
        // Deleted during the error signal, the link can no longer raise the status with the
        // reason, so the tail is one event shorter than in the row above.
        QTest::newRow("start fails, delete") << "start fails" << true << QStringList {unable} << outside;
    }

    void subscriberMayDropTheLink()
    {
        QFETCH(QString, trigger);
        QFETCH(bool, deleteAtOnce);
        QFETCH(QStringList, tail);
        LoopbackServer server;
        // The pointer becomes null when the link is destroyed, whichever way that happens. The
        // wait below relies on this, and the guard's delete then does nothing.
        QPointer<TcpCommunicationClient> link = new TcpCommunicationClient;
        const auto release = qScopeGuard([&link] { delete link; });
        // Connected before the slots that drop the link, so it stores the event before the link
        // goes.
        Recorder recorder(link);
        // Runs inside the link's own signal. With a direct delete the link's code resumes on a
        // destroyed object once the signal returns, so it must not touch its members without
        // checking first.
        const auto drop = [&link, deleteAtOnce] {
            if (deleteAtOnce)
                delete link;
            else
                link->deleteLater();
        };
        connect(link, &TcpCommunicationClient::serverStatus, this, [drop](const ServerCommEvent &event) {
            if (event.ServerStatus() == QStringLiteral("closed"))
                drop();
        });
        connect(link, &TcpCommunicationClient::serverError, this, drop);

        if (trigger == QStringLiteral("closed")) {
            link->connectToServer(QStringLiteral("127.0.0.1"), server.port());
            QVERIFY(server.waitForClient());
            QTRY_COMPARE(recorder.events.size(), 2);
            server.closeClient();
        } else {
            // Port 70000 fails inside connectToServer, so with a direct delete the link is already
            // gone when the call below returns.
            const int port = trigger == QStringLiteral("refused") ? closedPort() : 70000;
            link->connectToServer(QStringLiteral("127.0.0.1"), port);
        }
        // Waiting is needed for deleteLater, which takes effect only when events are processed.
        QTRY_VERIFY(link.isNull());
        QCOMPARE(recorder.events.mid(recorder.events.size() - tail.size()), tail);
        QFETCH(QString, loggedLast);
        QVERIFY2(logTexts().last().startsWith(loggedLast), qPrintable(logTexts().last()));
    }
};

QTEST_GUILESS_MAIN(TcpCommunicationClientTest)
#include "TcpCommunicationClientTest.moc"
