/*
 * Joins a real hub to a loopback server and reads back what the hub sent. Connecting comes first,
 * then the log-on, and sentSince() tells new messages from old by a running count.
 */
#include "HubRig.h"

#include "config/DeploymentConfig.h"

#include <QTcpSocket>
#include <QTest>

namespace dalvo::test {

// The members' order in the struct matters: the settings path needs the folder, and the hub needs
// the storage and the clock.
HubRig::HubRig()
    : storage(settingsFile(), QStringLiteral("DalvoClientTest"))
    , hub(storage, clock, DeploymentConfig::DefaultChallengeFactor)
{
}

QString HubRig::settingsFile() const
{
    return folder.filePath(QStringLiteral("settings.ini"));
}

bool HubRig::connectTo(LoopbackServer &server)
{
    ServerEntry active = storage.activeServer();
    active.host = QStringLiteral("127.0.0.1");
    active.port = QString::number(server.port());
    storage.setActiveServer(active);
    hub.Connect();
    return server.waitForClient()
        && QTest::qWaitFor([&] { return server.client()->state() == QTcpSocket::ConnectedState; });
}

bool HubRig::logOnTo(LoopbackServer &server)
{
    if (!connectTo(server))
        return false;
    server.send("5=1^");
    if (!QTest::qWaitFor([&] { return !hub.linkDown(); }))
        return false;
    // The result is dropped on purpose: the call moves m_seen past the log-on messages.
    sentSince(server);
    return true;
}

QStringList HubRig::sentSince(LoopbackServer &server)
{
    const QString marker = QStringLiteral("0=marker %1").arg(++m_markers);
    hub.SendServerRequest(marker + u'^');
    if (!QTest::qWaitFor([&] { return server.messages().contains(marker); }))
        return {QStringLiteral("<the marker never arrived>")};
    // If two requests preceded the first marker, this takes three messages, m_seen becomes 3 and
    // two are returned. The count refers to one server's list, so a rig should stay with one
    // server.
    QStringList sent = server.messages().mid(m_seen);
    m_seen += sent.size();
    sent.removeLast();
    return sent;
}

} // namespace dalvo::test
