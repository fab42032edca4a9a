/*
 * Runs the simulated home server on a loopback port and checks the exact messages it sends, its
 * command line parser and its house file reader. Tests that need a server call start(), which
 * builds a HouseState and a SimServer over the manual clock, and then talk to it through a
 * RawClient. The first message read from a connection is normally the challenge, which has to be
 * answered before requests are served. Thermostats and irrigation move on only when a test
 * advances the clock, while socket traffic needs the real event loop that next() runs.
 */
#include "HouseFile.h"
#include "HouseState.h"
#include "LogOnCheck.h"
#include "ManualClock.h"
#include "SimCommandLine.h"
#include "SimServer.h"

#include <QDateTime>
#include <QHostAddress>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <optional>

using namespace dalvo;
using namespace dalvo::sim;

namespace {

// start() sets this over the password in the settings a test passes, so server and client agree on
// it. The "wrong password" row differs from it in the last character only.
const QString Password = QStringLiteral("Tr0ub4dor&3");

// A client that speaks the wire format by hand, to see exactly what the
// simulator sends.
class RawClient
{
public:
    // Connecting finishes later, in the event loop that next() runs; bytes written before that
    // wait in the socket.
    explicit RawClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    // Sends the bytes unframed, so that a test can put several messages, or part of one, into a
    // single write.
    void write(const QByteArray &bytes) { m_socket.write(bytes); }
    void send(const QString &message) { write("!@~" + message.toUtf8() + '^'); }

    // The next message, or none once the connection is closed or nothing came.
    std::optional<QString> next()
    {
        // Waits by running the event loop, because the socket and the SimServer object live in
        // this thread and a blocking wait would starve both. A message already buffered is
        // returned without waiting.
        const bool settled = QTest::qWaitFor(
            [this] {
                // Reading comes before the state check, so a last message that arrives together
                // with the close is still found.
                m_buffer += m_socket.readAll();
                return m_buffer.contains('^') || m_socket.state() == QAbstractSocket::UnconnectedState;
            },
            5000);
        // The wait also succeeds on a disconnect, so the end marker has to be looked for
        // separately. An unfinished message stays in m_buffer, where closedSilently() notices it.
        const qsizetype end = m_buffer.indexOf('^');
        if (!settled || end < 0)
            return std::nullopt;
        // Only the end marker is cut off: the server's messages carry no "!@~" in front, unlike
        // those of send().
        const QString message = QString::fromLatin1(m_buffer.left(end));
        m_buffer.remove(0, end + 1);
        return message;
    }

    // True when the server closed the connection with nothing more sent.
    bool closedSilently()
    {
        // next() must run first, since it lets the close and any late bytes arrive. A mere timeout
        // fails because the socket is still connected, and half a message fails because the buffer
        // isn't empty.
        return !next().has_value() && m_socket.state() == QAbstractSocket::UnconnectedState && m_buffer.isEmpty();
    }

    // The log-on answer as the client builds it: the scaled challenge and the
    // reversed clock make the header, the reversed clock the tail.
    static QString answer(const QString &challengeMessage, const QString &password, qint32 factor,
                          const QString &tail = {})
    {
        // Drops the leading "5=", so "5=12" gives 12; text without a number gives 0.
        const qint32 challenge = challengeMessage.mid(2).toInt();
        // Multiplying as unsigned wraps modulo 2^32, where overflow of the signed type would be
        // undefined; the cast back can make the result negative.
        const QString scaled = QString::number(qint32(quint32(challenge) * quint32(factor)));
        QString reversed = QString::number(QDateTime::currentMSecsSinceEpoch());
        // A clock of 1234567890123 becomes "3210987654321". With the challenge 12 and the factor
        // 7919 the scaled value is "95028", so the header is "9502832109" and the tail
        // "3210987654".
        std::reverse(reversed.begin(), reversed.end());
        const QString header = (scaled + reversed).left(10);
        // Only a null tail selects the reversed clock; an empty string that isn't null would be
        // sent as an empty tail.
        return QString::fromLatin1(
            (header + password + (tail.isNull() ? reversed.left(10) : tail)).toUtf8().toBase64());
    }

    // Reads the challenge, answers it and returns the house details.
    std::optional<QString> logOn(const QString &password)
    {
        // Must be the first read on the connection. A refused answer comes back as nullopt,
        // because the server then closes without a message. The factor 7919 is the one that
        // sessions with default settings accept.
        const std::optional<QString> challenge = next();
        if (!challenge || !challenge->startsWith(u"5="))
            return std::nullopt;
        send(QStringLiteral("1=102,10062=") + answer(*challenge, password, 7919));
        return next();
    }

    // One request and its one answer.
    QString ask(const QString &request)
    {
        // Returns the oldest message not yet read, so nothing may be pending from earlier
        // requests. The text "<nothing>" makes a missing answer readable in a failed comparison.
        send(request);
        return next().value_or(QStringLiteral("<nothing>"));
    }

private:
    QTcpSocket m_socket;
    // Bytes received but not yet handed out; it can hold several messages at once, or the start of
    // one.
    QByteArray m_buffer;
};

// The value at each position of a message, as the client reads the
// irrigation status.
QStringList values(const QString &message)
{
    // Gives "10" and "31" for "1=10,20000=31". An item without "=" yields an empty string, so the
    // positions stay aligned with the message.
    QStringList out;
    for (const QString &item : message.split(u','))
        out << item.section(u'=', 1, 1);
    return out;
}

// Compares the whole id and returns the value of its first occurrence: "10002" in
// "200000=17,10001=1,10002=55" gives "55". A missing id gives a null string.
QString valueOf(const QString &message, const QString &id)
{
    for (const QString &item : message.split(u',')) {
        if (item.section(u'=', 0, 0) == id)
            return item.section(u'=', 1, 1);
    }
    return {};
}

} // namespace

class HomeServerSimTest : public QObject
{
    Q_OBJECT

private:
    // Starts a fresh simulator with the built-in house and returns its port. Failures end the run
    // through qFatal, since QVERIFY can't leave a function that returns a value. Call it once per
    // test: it replaces m_house before m_server, and the server works on that house. Further
    // clients connect to m_server->port().
    quint16 start(const SessionSettings &settings = {}, HouseState::Timing timing = {})
    {
        QString error;
        const std::optional<HouseFile> house = HouseFile::readFile(HouseFile::DefaultPath, &error);
        if (!house)
            qFatal("built-in house: %s", qPrintable(error));
        SessionSettings withPassword = settings;
        withPassword.password = Password;
        m_house = std::make_unique<HouseState>(*house, m_clock, timing);
        m_server = std::make_unique<SimServer>(*m_house, withPassword);
        // Port 0 lets the system choose a free port, so test runs side by side don't collide.
        if (!m_server->listen(0))
            qFatal("cannot listen: %s", qPrintable(m_server->errorString()));
        return m_server->port();
    }

    // Declared before the house and the server built over it, so it is destroyed after them. It
    // isn't reset between tests, which may therefore count only on the time they advance
    // themselves.
    test::ManualClock m_clock;
    std::unique_ptr<HouseState> m_house;
    std::unique_ptr<SimServer> m_server;

private slots:
    // Qt Test calls this after each row, so no device state carries over to the next. The server
    // goes first because it was built on *m_house.
    void cleanup()
    {
        m_server.reset();
        m_house.reset();
    }

    // Each refused row spoils one part of an otherwise good answer: password, challenge factor, or
    // the kind or length of the tail. The null tail in the other rows makes answer() build a
    // proper one.
    void logOn_data()
    {
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("password");
        QTest::addColumn<qint32>("factor");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("accepted");
        const QString logOn = QStringLiteral("1=102,10062=");
        QTest::newRow("new connection") << logOn << Password << 7919 << QString() << true;
        QTest::newRow("restored connection") << QStringLiteral("1=102,10063=") << Password << 7919 << QString() << true;
        QTest::newRow("wrong password") << logOn << QStringLiteral("Tr0ub4dor&4") << 7919 << QString() << false;
        QTest::newRow("other challenge factor") << logOn << Password << 7907 << QString() << false;
        QTest::newRow("tail of letters") << logOn << Password << 7919 << QStringLiteral("abcdefghij") << false;
        QTest::newRow("tail cut short") << logOn << Password << 7919 << QStringLiteral("12345") << false;
    }

    // A refusal is checked as a close without any message, so the client gets no reason for it.
    void logOn()
    {
        QFETCH(QString, leader);
        QFETCH(QString, password);
        QFETCH(qint32, factor);
        QFETCH(QString, tail);
        QFETCH(bool, accepted);
        RawClient client(start());
        const std::optional<QString> challenge = client.next();
        QVERIFY(challenge);
        QVERIFY(challenge->startsWith(u"5="));
        client.send(leader + RawClient::answer(*challenge, password, factor, tail));
        if (accepted)
            QVERIFY(client.next().value_or(QString()).startsWith(u"4=Simulated House,10025,"));
        else
            QVERIFY(client.closedSilently());
    }

    // The request goes out after the challenge but before the answer. Since the next message is
    // the house details, the request was dropped without a reply and without costing the
    // connection.
    void requestBeforeTheLogOnIsNotAnswered()
    {
        RawClient client(start());
        const std::optional<QString> challenge = client.next();
        QVERIFY(challenge);
        client.send(QStringLiteral("1=1,200000=2,10001="));
        client.send(QStringLiteral("1=102,10062=") + RawClient::answer(*challenge, Password, 7919));
        QVERIFY(client.next().value_or(QString()).startsWith(u"4=Simulated House,10025,"));
    }

    void scaledChallengeWraps_data()
    {
        QTest::addColumn<qint32>("challenge");
        QTest::addColumn<qint32>("factor");
        QTest::addColumn<QString>("scaled");
        QTest::newRow("small") << 12 << 7919 << "95028";
        // 300000 * 7919 is 2375700000, which is above 2147483647; less 4294967296 it becomes
        // -1919267296.
        QTest::newRow("wraps past 2^31") << 300000 << 7919 << "-1919267296";
        QTest::newRow("negative factor") << 3 << -7 << "-21";
    }

    void scaledChallengeWraps()
    {
        QFETCH(qint32, challenge);
        QFETCH(qint32, factor);
        QFETCH(QString, scaled);
        // Checks the server's own arithmetic against fixed numbers, independently of the copy in
        // RawClient::answer().
        QCOMPARE(LogOnCheck::scaledChallenge(challenge, factor), scaled);
        // A scaled challenge of ten characters or more fills the header alone.
        const QString header = scaled.size() >= 10 ? scaled.left(10) : (scaled + QStringLiteral("9876543210")).left(10);
        // The plain text is a header of ten characters, the password "pw" and a tail of ten
        // digits. For 95028 the header is "9502898765"; for -1919267296, which has eleven
        // characters, it is "-191926729" and the last digit is lost.
        const QString answer = QString::fromLatin1((header + QStringLiteral("pw0123456789")).toUtf8().toBase64());
        QCOMPARE(LogOnCheck::check(answer, challenge, factor, QStringLiteral("pw")), LogOnCheck::Verdict::Accepted);
    }

    void houseDetailsCarryTheDeviceList()
    {
        RawClient client(start());
        const QString details = client.logOn(Password).value_or(QString());
        const QStringList pieces = details.split(u',');
        // Splitting at commas is sound for the device list too, because Base64 contains none.
        QCOMPARE(pieces.size(), 3);
        QCOMPARE(pieces.at(0), QStringLiteral("4=Simulated House"));
        QCOMPARE(pieces.at(1), QStringLiteral("10025"));

        QXmlStreamReader xml(QByteArray::fromBase64(pieces.at(2).toLatin1()));
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), u"Devices");
        int devices = 0;
        QSet<QString> types;
        QSet<QString> groupTypes;
        QStringList zones;
        // readNextStartElement() returns false at the end of the enclosing element, so the outer
        // loop steps through devices and the inner one through the fields of one device.
        while (xml.readNextStartElement()) {
            ++devices;
            QMap<QString, QString> fields;
            while (xml.readNextStartElement()) {
                const QString name = xml.name().toString();
                // A field such as <Commands> can hold elements of its own, which readElementText()
                // would otherwise report as an error.
                fields.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements));
            }
            types << fields.value("TYPE");
            groupTypes << fields.value("GID");
            if (fields.value("TYPE") == u"10")
                zones << fields.value("C") + u'/' + fields.value("CID");
        }
        // Malformed XML ends the loops just as the end of the list does, so only this check tells
        // the two apart.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The counts and types below describe the house at HouseFile::DefaultPath and have to
        // change with it. Types and groups are compared as sets, the zones as a list and so in
        // document order.
        QCOMPARE(devices, 26);
        for (const char *type :
             {"1", "2", "3", "4", "5", "6", "10", "101", "103", "104", "400", "401", "500", "600", "2000"})
            QVERIFY2(types.contains(QString::fromLatin1(type)), type);
        QCOMPARE(groupTypes, (QSet<QString> {"1", "2", "3"}));
        QCOMPARE(zones, (QStringList {"IC1/1", "IC1/2", "IC1/3", "IC1/4"}));
    }

    // Status requests carry 10001=2, and the answer may lead with another type than the request:
    // 3, 5 and 500 come back as 1, 4 as 2 and 401 as 400. Camera requests name a command; 602
    // returns its value Base64-encoded in 10012, 600 returns it plain in 10011, and both repeat
    // the name in 10010.
    void statusAnswers_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("expected");
        QTest::newRow("switch of type 3 answers as 1") << "1=3,200000=6,10001=2"
                                                       << "1=1,200000=6,10001=0";
        QTest::newRow("outlet answers as 1") << "1=5,200000=3,10001=2"
                                             << "1=1,200000=3,10001=0";
        QTest::newRow("garage door answers as 1") << "1=500,200000=20,10001=2"
                                                  << "1=1,200000=20,10001=0";
        QTest::newRow("dimmer of type 4 answers as 2") << "1=4,200000=7,10001=2"
                                                       << "1=2,200000=7,10001=0";
        QTest::newRow("open/close of type 401 answers as 400, closed") << "1=401,200000=4,10001=2"
                                                                       << "1=400,200000=4,10001=255";
        QTest::newRow("cooling thermostat")
            << "1=101,200000=17,10001=2"
            << "1=101,200000=17,10001=1,10002=55,10003=0,10004=2,10005=0,10006=45,10007=55";
        QTest::newRow("camera command, Base64 keeps its padding")
            << "1=602,200000=cam1,10012=SnapShot"
            << "1=602,200000=cam1,10010=SnapShot,10012=L3NuYXBzaG90LmpwZw==";
        QTest::newRow("camera command, plain value with \"=\" and \"&\"")
            << "1=600,200000=cam1,10010=PanLeftStop"
            << "1=600,200000=cam1,10010=PanLeftStop,10011=/pan?direction=left&action=stop";
        // A command without a value still gets its 10012 item, left empty.
        QTest::newRow("camera command the house leaves unconfigured") << "1=602,200000=cam1,10012=WebAuthNeeded"
                                                                      << "1=602,200000=cam1,10010=WebAuthNeeded,10012=";
        QTest::newRow("unknown camera still answered, so the client's queue moves on")
            << "1=600,200000=nocam,10010=H"
            << "1=600,200000=nocam,10010=H,10011=";
    }

    void statusAnswers()
    {
        QFETCH(QString, request);
        QFETCH(QString, expected);
        RawClient client(start());
        QVERIFY(client.logOn(Password));
        // Compares the whole message, so a change in the order of the items fails as well as a
        // wrong value.
        QCOMPARE(client.ask(request), expected);
    }

    // Values are set through 10000 and reported through 10001. Every row starts from a fresh
    // house, which is why the fan row shows mode 1 in 10004 although the row before it sets 2.
    void setCommandsAreAppliedAndReported_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("statusRequest");
        QTest::newRow("switch on") << "1=1,200000=2,10000=255"
                                   << "1=1,200000=2,10001=255"
                                   << "1=1,200000=2,10001=2";
        QTest::newRow("outlet of type 6, set as 1") << "1=1,200000=8,10000=255"
                                                    << "1=1,200000=8,10001=255"
                                                    << "1=6,200000=8,10001=2";
        QTest::newRow("dimmer level") << "1=2,200000=1,10000=42"
                                      << "1=2,200000=1,10001=42"
                                      << "1=2,200000=1,10001=2";
        QTest::newRow("valve opened") << "1=400,200000=9,10000=0"
                                      << "1=400,200000=9,10001=0"
                                      << "1=400,200000=9,10001=2";
        QTest::newRow("garage door opened") << "1=500,200000=20,10000=1"
                                            << "1=1,200000=20,10001=1"
                                            << "1=500,200000=20,10001=2";
        QTest::newRow("thermostat mode") << "1=101,200000=10,10004=2"
                                         << "1=101,200000=10,10001=1,10002=70,10003=0,10004=2,10005=0,10006=70,10007=76"
                                         << "1=101,200000=10,10001=2";
        QTest::newRow("thermostat fan") << "1=101,200000=10,10003=1"
                                        << "1=101,200000=10,10001=1,10002=70,10003=1,10004=1,10005=0,10006=70,10007=76"
                                        << "1=101,200000=10,10001=2";
        // 10002 means two things: in the command it is the set point, in the report the measured
        // temperature. In mode 2 the 74 therefore appears in 10007, while 10002 stays at 70 and
        // 10006 is untouched.
        QTest::newRow("cooling set point with hold")
            << "1=101,200000=10,10002=74,10004=2,10005=1"
            << "1=101,200000=10,10001=1,10002=70,10003=0,10004=2,10005=1,10006=70,10007=74"
            << "1=101,200000=10,10001=2";
    }

    void setCommandsAreAppliedAndReported()
    {
        QFETCH(QString, command);
        QFETCH(QString, report);
        QFETCH(QString, statusRequest);
        RawClient client(start());
        QVERIFY(client.logOn(Password));
        QCOMPARE(client.ask(command), report);
        // The house keeps it for every connection.
        RawClient other(m_server->port());
        QVERIFY(other.logOn(Password));
        // The status answer must equal the report to the command, so one expected string serves
        // both.
        QCOMPARE(other.ask(statusRequest), report);
    }

    void messagesAreFramedByTheEndMarker()
    {
        RawClient client(start());
        QVERIFY(client.logOn(Password));
        // Two whole messages and half a third in one write, the rest later.
        client.write("!@~1=1,200000=2,10001=2^!@~1=2,200000=1,10001=2^!@~1=4,2000");
        QCOMPARE(client.next(), QStringLiteral("1=1,200000=2,10001=0"));
        QCOMPARE(client.next(), QStringLiteral("1=2,200000=1,10001=0"));
        // Completes the held half to "1=4,200000=7,10001=2", so the server has to keep the
        // fragment across reads and after answering the two messages before it.
        client.write("00=7,10001=2^");
        QCOMPARE(client.next(), QStringLiteral("1=2,200000=7,10001=0"));
    }

    // Device 10 starts at 70 and device 17 at 55, and a step moves the temperature by 0.5. Three
    // steps of heating give 71.5; ten would give 75 but end at the set point 72. Whole degrees are
    // sent without a decimal point.
    void thermostatDriftsTowardItsSetPoint_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("temperature");
        QTest::newRow("heating rises half a degree a step")
            << "1=101,200000=10,10002=72,10004=1,10005=0" << 3 << "71.5";
        QTest::newRow("and stops at the set point") << "1=101,200000=10,10002=72,10004=1,10005=0" << 10 << "72";
        QTest::newRow("cooling falls") << "1=101,200000=17,10002=53,10004=2,10005=0" << 1 << "54.5";
        QTest::newRow("off stays") << "1=101,200000=10,10002=75,10004=0,10005=0" << 4 << "70";
    }

    void thermostatDriftsTowardItsSetPoint()
    {
        QFETCH(QString, command);
        QFETCH(int, steps);
        QFETCH(QString, temperature);
        constexpr int stepMs = 1000;
        // The second value, the irrigation tick, is longer than the 10000 ms of the longest row,
        // so only the thermostat steps fall due.
        RawClient client(start({}, {stepMs, 60000}));
        QVERIFY(client.logOn(Password));
        const QString before = client.ask(command);
        m_clock.advance(qint64(steps) * stepMs);
        // Keeps type and device id of the command, such as "1=101,200000=10", and turns it into a
        // status request.
        const QString after = client.ask(command.section(u',', 0, 1) + QStringLiteral(",10001=2"));
        QCOMPARE(valueOf(after, "10002"), temperature);
        // The items from the fifth on, starting at 10003, must be unchanged: drifting may alter
        // only the temperature in the fourth.
        QCOMPARE(after.section(u',', 4), before.section(u',', 4));
    }

    void irrigationRunsZonesOneAfterTheOther()
    {
        constexpr int tickMs = 1000;
        RawClient client(start({}, {5000, tickMs}));
        QVERIFY(client.logOn(Password));
        // One triple for each zone asked about; the ids 31 to 33 are zones 1 to 3.
        const QString status = QStringLiteral("1=10,20000=31,10001=S,1=10,20000=32,10001=S,1=10,20000=33,10001=S");

        // Zone 2 has no time and is left out.
        QStringList answer = values(client.ask("1=10,20000=31,10000=2,1=10,20000=32,10000=0,1=10,20000=33,10000=1"));
        QCOMPARE(answer.size(), 32);
        // After the leading type come the first zone id, the running flag, the time left in the
        // running zone and its number.
        QCOMPARE(answer.mid(1, 4), (QStringList {"31", "1", "2", "1"}));
        // Zone n's id and time stand at positions 3n+4 and 3n+5 (from 1).
        QCOMPARE((QStringList {answer.at(6), answer.at(7), answer.at(9), answer.at(10), answer.at(12), answer.at(13)}),
                 (QStringList {"31", "2", "32", "0", "33", "1"}));

        // The values expected at positions 2 to 4 (from 0) after each tick. Zone 1 drops from 2 to
        // 1; the next tick ends it and passes over zone 2 to zone 3 with its 1; the third tick
        // ends the run and clears all three values.
        struct Step
        {
            const char *runningFlag;
            const char *time;
            const char *zone;
        };
        for (const Step step : {Step {"1", "1", "1"}, Step {"1", "1", "3"}, Step {"0", "0", "0"}}) {
            m_clock.advance(tickMs);
            answer = values(client.ask(status));
            QCOMPARE(answer.mid(2, 3), (QStringList {step.runningFlag, step.time, step.zone}));
        }

        // A single zone is started with the id 200000 instead of 20000. Zone 4 then runs at once
        // with its 5.
        answer = values(client.ask("1=10,200000=34,10000=5"));
        QCOMPARE(answer.mid(1, 4), (QStringList {"34", "1", "5", "4"}));
        // Zero for every zone stops the run. The last item has an empty zone id, and the server
        // has to accept it without giving up the rest.
        answer = values(client.ask("1=10,20000=31,10000=0,1=10,20000=32,10000=0,1=10,20000=33,10000=0,1=10,20000=34,"
                                   "10000=0,1=10,20000=,10000=0"));
        QCOMPARE(answer.mid(1, 4), (QStringList {"31", "0", "0", "0"}));
    }

    void closeAfterCountsTheLogOn()
    {
        SessionSettings settings;
        // The log-on is message one, the ask() below message two, and the first request of the
        // double write message three. The second request of that write is already in transit but
        // must get no answer.
        settings.closeAfter = 3;
        RawClient client(start(settings));
        QVERIFY(client.logOn(Password));
        QCOMPARE(client.ask("1=1,200000=2,10001=2"), QStringLiteral("1=1,200000=2,10001=0"));
        client.write("!@~1=2,200000=1,10001=2^!@~1=1,200000=2,10001=2^");
        QCOMPARE(client.next(), QStringLiteral("1=2,200000=1,10001=0"));
        QVERIFY(client.closedSilently());
    }

    void stallAnswersNothingAfterTheHouseDetails()
    {
        SessionSettings settings;
        settings.stall = true;
        // The request counts although it isn't answered, so the server closes after it and the
        // test needn't wait for a timeout.
        settings.closeAfter = 2;
        RawClient client(start(settings));
        QVERIFY(client.logOn(Password).value_or(QString()).startsWith(u"4="));
        client.send("1=1,200000=2,10001=2");
        QVERIFY(client.closedSilently());
    }

    void noChallengeSendsNothing()
    {
        SessionSettings settings;
        settings.noChallenge = true;
        // RawClient::logOn() is no use here, since it would wait for the challenge; the answer is
        // built from a made-up "5=0" instead.
        RawClient client(start(settings));
        // Whatever the client answers without a challenge, it is refused.
        client.send(QStringLiteral("1=102,10062=") + RawClient::answer("5=0", Password, 7919));
        QVERIFY(client.closedSilently());
    }

    void garbageComesBeforeTheAnswers()
    {
        SessionSettings settings;
        settings.garbage = true;
        RawClient client(start(settings));
        QVERIFY(client.logOn(Password));
        client.send("1=1,200000=2,10001=2");
        // Junk must not pass for a real message: it may not begin with key 4 or 5, nor with key 1
        // followed by one of these types. The key is trimmed first, so a padded "4" counts as 4.
        const QSet<QString> handled {"1", "2", "400", "101", "10", "600", "602"};
        int junk = 0;
        for (;;) {
            const QString message = client.next().value_or(QStringLiteral("<nothing>"));
            if (message == u"1=1,200000=2,10001=0")
                break;
            const QString kind = message.section(u',', 0, 0).section(u'=', 0, 0).trimmed();
            const QString leader = message.section(u',', 0, 0).section(u'=', 1, 1);
            QVERIFY2(kind != u"4" && kind != u"5" && !(kind == u"1" && handled.contains(leader)), qPrintable(message));
            ++junk;
        }
        // Without this the test would pass even if the setting had no effect.
        QVERIFY(junk > 0);
    }

    void logNeverShowsThePasswordOrTheAnswer()
    {
        // The message handler is a plain function pointer, so its lambda can't capture; it reaches
        // the list only because that is static. It outlives the test function, hence the clear().
        static QStringList lines;
        lines.clear();
        // Installed before start(), so that the server's first lines are caught too. Until it is
        // restored nothing here uses QVERIFY, which would return and leave the handler in place.
        const QtMessageHandler previous
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) { lines << line; });
        quint16 port = start();
        std::optional<QString> details;
        QString answer;
        {
            RawClient client(port);
            const std::optional<QString> challenge = client.next();
            answer = RawClient::answer(challenge.value_or(QString()), Password, 7919);
            client.send(QStringLiteral("1=102,10062=") + answer);
            details = client.next();
            // A second log-on on the same connection is not logged either.
            client.send(QStringLiteral("1=102,10063=") + answer);
            // The server reads a connection's messages in order, so waiting for this answer gives
            // it time to handle, and perhaps log, the second log-on.
            client.ask("1=1,200000=2,10001=2");
        }
        qInstallMessageHandler(previous);
        QVERIFY(details);
        // Proves that logging took place; an empty log would satisfy the loop below.
        QVERIFY(lines.size() > 4);
        for (const QString &line : std::as_const(lines)) {
            QVERIFY2(!line.contains(Password), qPrintable(line));
            // Twelve Base64 characters encode nine bytes, all inside the ten-character header, so
            // a log line showing only the start of the answer is caught as well.
            QVERIFY2(!line.contains(answer.left(12)), qPrintable(line));
        }
    }

    // Limits are tested just outside the range: 65536 is one above the highest port and 4294967296
    // is 2^32.
    void badCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("port out of range") << QStringList {"--port", "65536"};
        QTest::newRow("port not a number") << QStringList {"--port", "http"};
        QTest::newRow("close after zero messages") << QStringList {"--close-after", "0"};
        QTest::newRow("tick of no length") << QStringList {"--irrigation-tick-ms", "0"};
        QTest::newRow("factor beyond 32 bits") << QStringList {"--challenge-factor", "4294967296"};
        QTest::newRow("two passwords") << QStringList {"--password", "a", "--password-file", "b"};
        QTest::newRow("missing password file") << QStringList {"--password-file", "/nonexistent/password"};
        QTest::newRow("unknown option") << QStringList {"--fast"};
        QTest::newRow("stray argument") << QStringList {"house.xml"};
    }

    void badCommandLines()
    {
        QFETCH(QStringList, arguments);
        // The parser expects the program name as its first argument; errors come back in the
        // result.
        QVERIFY(!SimCommandLine::parse(QStringList {"home-server-sim"} + arguments).error.isEmpty());
    }

    void commandLine()
    {
        QTemporaryFile passwordFile;
        QVERIFY(passwordFile.open());
        // The bytes c3 a4 are "ä" in UTF-8. Only the first line is the password, without its \r\n,
        // while the space inside it stays.
        passwordFile.write("p\xc3\xa4ss word\r\nsecond line\n");
        passwordFile.close();
        const SimCommandLine options = SimCommandLine::parse(
            {"home-server-sim", "--port", "4600", "--password-file", passwordFile.fileName(), "--challenge-factor",
             "-17", "--close-after", "5", "--stall", "--garbage", "--irrigation-tick-ms", "250"});
        // Compared first, so that a failed parse shows its message instead of a wrong port.
        QCOMPARE(options.error, QString());
        QCOMPARE(options.port, quint16(4600));
        QCOMPARE(options.session.password, QStringLiteral("p\u00e4ss word"));
        QCOMPARE(options.session.challengeFactor, -17);
        QCOMPARE(options.session.closeAfter, 5);
        QVERIFY(options.session.stall && options.session.garbage && !options.session.noChallenge);
        QCOMPARE(options.timing.irrigationTickMs, 250);
        QCOMPARE(options.housePath, HouseFile::DefaultPath);
    }

    void badHouseFiles_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("not XML") << QByteArray("Devices");
        QTest::newRow("other root") << QByteArray("<House><Device><ID>1</ID></Device></House>");
        QTest::newRow("device without id") << QByteArray("<Devices><Device><TYPE>1</TYPE></Device></Devices>");
        // The second id is padded with blanks, so ids have to be trimmed before they are compared.
        QTest::newRow("two devices with one id")
            << QByteArray("<Devices><Device><ID>1</ID></Device><Device><ID> 1 </ID></Device></Devices>");
        QTest::newRow("broken after the first device") << QByteArray("<Devices><Device><ID>1</ID></Device><Dev");
        // '^' ends a message on the wire, so a command value containing it would cut the camera's
        // answer in two.
        QTest::newRow("camera command holding the end marker")
            << QByteArray("<Devices><Device><ID>1</ID><TYPE>600</TYPE><C>c</C><Commands><URL>/a^b</URL></Commands>"
                          "</Device></Devices>");
    }

    void badHouseFiles()
    {
        QFETCH(QByteArray, xml);
        QString error;
        QVERIFY(!HouseFile::read(xml, &error));
        QVERIFY(!error.isEmpty());
    }
};

// Sockets and the event loop need only a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(HomeServerSimTest)
#include "HomeServerSimTest.moc"
