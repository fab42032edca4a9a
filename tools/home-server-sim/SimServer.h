#pragma once

#include "SimSession.h"

#include <QObject>
#include <QTcpServer>

namespace dalvo::sim {

class HouseState;

// Listens on loopback and gives every connection a session of its own.
class SimServer final : public QObject
{
    Q_OBJECT
public:
    SimServer(HouseState &house, const SessionSettings &settings, QObject *parent = nullptr);

    // Port 0 picks a free port.
    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void accept();

    HouseState &m_house;
    SessionSettings m_settings;
    QTcpServer m_server;
    int m_connections = 0;
};

} // namespace dalvo::sim
