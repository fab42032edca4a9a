#pragma once

#include "config/DeploymentConfig.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QTcpSocket;

namespace dalvo::sim {

class HouseState;

// How every connection behaves, misbehaviour for fault tests included.
struct SessionSettings
{
    QString password;
    qint32 challengeFactor = DeploymentConfig::DefaultChallengeFactor;
    // Close each connection after this many messages; 0 never.
    int closeAfter = 0;
    // Answer nothing after the house details.
    bool stall = false;
    bool noChallenge = false;
    // Send messages that are no answer right after the house details.
    bool garbage = false;
};

// One client connection: challenge, log-on, house details, then answers.
class SimSession final : public QObject
{
    Q_OBJECT
public:
    SimSession(QTcpSocket *socket, int number, HouseState &house, const SessionSettings &settings,
               QObject *parent = nullptr);

signals:
    void finished();

private:
    void start();
    void receive();
    void handle(const QString &message);
    void logOn(const QString &message);
    void send(const QString &message);
    void sendGarbage();
    void close(const QString &why);
    void log(const QString &line) const;

    QTcpSocket *m_socket;
    int m_number;
    HouseState &m_house;
    SessionSettings m_settings;
    std::optional<qint32> m_challenge;
    QByteArray m_buffer;
    int m_received = 0;
    bool m_loggedOn = false;
    bool m_closing = false;
};

} // namespace dalvo::sim
