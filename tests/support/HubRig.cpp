#include "HubRig.h"

#include "config/DeploymentConfig.h"

#include <QTcpSocket>
#include <QTest>

namespace dalvo::test {

HubRig::HubRig()
    : storage(folder.filePath(QStringLiteral("settings.ini")), QStringLiteral("DalvoClientTest"))
    , hub(storage, clock, DeploymentConfig::DefaultChallengeFactor)
{
}

bool HubRig::connectTo(LoopbackServer &server)
{
    storage.WriteSetting(QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    storage.WriteSetting(QStringLiteral("Port"), QString::number(server.port()));
    hub.Connect();
    return server.waitForClient()
        && QTest::qWaitFor([&] { return server.client()->state() == QTcpSocket::ConnectedState; });
}

QStringList HubRig::sentSince(LoopbackServer &server)
{
    const QString marker = QStringLiteral("0=marker %1").arg(++m_markers);
    hub.SendServerRequest(marker + u'^');
    if (!QTest::qWaitFor([&] { return server.messages().contains(marker); }))
        return {QStringLiteral("<the marker never arrived>")};
    QStringList sent = server.messages().mid(m_seen);
    m_seen += sent.size();
    sent.removeLast();
    return sent;
}

} // namespace dalvo::test
