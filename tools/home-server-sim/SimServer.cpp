/*
 * Accepts loopback connections and wraps each socket in a numbered session; all sessions share one
 * house state.
 */
#include "SimServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace dalvo::sim {

SimServer::SimServer(HouseState &house, const SessionSettings &settings, QObject *parent)
    : QObject(parent)
    , m_house(house)
    , m_settings(settings)
{
    connect(&m_server, &QTcpServer::newConnection, this, &SimServer::accept);
}

bool SimServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void SimServer::accept()
{
    // One signal may stand for several waiting sockets.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *session = new SimSession(socket, ++m_connections, m_house, m_settings, this);
        // The session emits finished from its own code, so it must outlive that call.
        connect(session, &SimSession::finished, session, &QObject::deleteLater);
    }
}

} // namespace dalvo::sim
