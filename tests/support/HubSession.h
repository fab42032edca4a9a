#pragma once

#include "HubRig.h"
#include "LoopbackServer.h"
#include "settings/ServerEntry.h"

#include <QByteArray>
#include <QString>

namespace dalvo::test {

// A hub in virtual time whose active server is one loopback server, played
// step by step: each step waits until the hub has heard it.
struct HubSession : HubRig
{
    static inline const QByteArray Challenge = "5=12^";

    explicit HubSession(LoopbackServer &loopback);

    // The loopback server as a stored entry.
    ServerEntry working() const;
    // A new client has connected since the last one and the hub has heard so.
    bool accepted();
    // Sends a challenge and waits for the log-on answer.
    bool answers(const QByteArray &challenge = Challenge);
    // Started and connected.
    bool started();
    // Started, logged on, and a house of one group taken, waited for by its
    // title (a challenge after the house would log on again).
    bool located(const QString &name = QStringLiteral("Elm Street"));
    // Located, then the server closes.
    bool lost();
    // The clock moved on, and the client connects again.
    bool reconnected(int afterMs);

    LoopbackServer &server;

private:
    QTcpSocket *m_previous = nullptr;
    qsizetype m_connected = 0;
};

// How many log entries hold this text.
qsizetype logCount(const QString &text);

} // namespace dalvo::test
