#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace dalvo::test {

// A fake server on 127.0.0.1 at a free port, for one client at a time: it
// records what the client sends and sends what the test tells it to.
class LoopbackServer final : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackServer(QObject *parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }

    // Waits until a client has connected; false on time-out.
    [[nodiscard]] bool waitForClient(int timeoutMs = 5000);
    QTcpSocket *client() const { return m_client; }

    void send(const QByteArray &bytes);
    // Closes the connection from this side.
    void closeClient();

    // Every byte the client has sent so far.
    const QByteArray &received() const { return m_received; }
    // The complete messages received so far, without their start and end markers.
    QStringList messages() const;

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_received;
};

} // namespace dalvo::test
