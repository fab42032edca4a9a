/*
 * Plays a hub's life against one loopback server, with each stage built on the one before:
 * started, logged on, house taken, connection lost, connected again. A stage returns false as soon
 * as a wait runs out. Progress is read from the hub's title, its log and the server's messages.
 */
#include "HubSession.h"

#include "log/Logger.h"
#include "text/Base64.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

namespace dalvo::test {

namespace {

// QTest::qWaitFor pauses 10 ms between rounds of events, while the link hands
// a flood over in small batches, one per round: this wait takes no pause.
bool waitBriskly(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

} // namespace

qsizetype logCount(const QString &text)
{
    return Logger::CommLog().filter(text).size();
}

HubSession::HubSession(LoopbackServer &loopback)
    : server(loopback)
{
    storage.setActiveServer(working());
}

ServerEntry HubSession::working() const
{
    return {.locationName = QStringLiteral("Home"),
            .host = QStringLiteral("127.0.0.1"),
            .port = QString::number(server.port()),
            .password = QStringLiteral("pw")};
}

bool HubSession::accepted()
{
    const QString connected = QStringLiteral("OnServerStatus connected");
    // The baseline is the count left by the last call, not the count on entry, so a connection
    // logged before this call still counts. After a loss the server keeps naming the old socket
    // until a new one arrives, hence the comparison with m_previous.
    const qsizetype before = m_connected;
    const bool ok = QTest::qWaitFor([&] { return server.client() && server.client() != m_previous; })
        && QTest::qWaitFor([&] { return logCount(connected) > before; });
    m_previous = server.client();
    m_connected = logCount(connected);
    return ok;
}

bool HubSession::answers(const QByteArray &challenge)
{
    // Counted before sending, so that an earlier log-on answer cannot satisfy the wait.
    const qsizetype before = server.messages().size();
    server.send(challenge);
    return waitBriskly([&] { return server.messages().size() > before; }, 20000)
        && server.messages().last().startsWith(QLatin1String("1=102,100"));
}

bool HubSession::started()
{
    hub.Start();
    return accepted();
}

bool HubSession::located(const QString &name)
{
    if (!started() || !answers())
        return false;
    const QString house = QStringLiteral("<Devices><Device><ID>4</ID><LOCATION>Hall</LOCATION><TYPE>1</TYPE>"
                                         "<NAME>Lamp</NAME><GN>Ground</GN><GID>3</GID></Device></Devices>");
    // Base64 keeps the XML's own characters from being read as the commas and the end marker of
    // the message.
    server.send(QStringLiteral("4=%1,10025,%2^").arg(name, Base64::Encode(house)).toUtf8());
    return QTest::qWaitFor([&] { return hub.title() == name; });
}

bool HubSession::lost()
{
    if (!located())
        return false;
    server.closeClient();
    return QTest::qWaitFor([&] { return hub.title() == QLatin1String("Lose connect.."); });
}

bool HubSession::reconnected(int afterMs)
{
    // The hub runs on this clock, so its waiting time passes at once; only the new connection
    // takes real time.
    clock.advance(afterMs);
    return accepted();
}

} // namespace dalvo::test
