/*
 * Plays the server end of a message link for tests. What clients send is appended to one buffer,
 * which is cut into messages only when asked for; the buffer is kept when a new client replaces
 * the old one.
 */
#include "LoopbackServer.h"

#include <QTest>

namespace dalvo::test {

LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent)
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("LoopbackServer: cannot listen: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            if (m_client)
                m_client->deleteLater();
            m_client = socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_received += socket->readAll(); });
        }
    });
}

bool LoopbackServer::waitForClient(int timeoutMs)
{
    return QTest::qWaitFor([this] { return !m_client.isNull(); }, timeoutMs);
}

void LoopbackServer::send(const QByteArray &bytes)
{
    // A client must have connected first, as there is no null check; waitForClient() ensures that.
    m_client->write(bytes);
    m_client->flush();
}

QStringList LoopbackServer::messages() const
{
    QStringList messages = QString::fromUtf8(m_received).split(u'^');
    // Drops what follows the last end marker: "a^b^c" gives a and b, since c is unfinished. With
    // nothing received, the one empty part goes and the list is empty.
    messages.removeLast();
    for (QString &message : messages) {
        if (message.startsWith(QLatin1String("!@~")))
            message.remove(0, 3);
    }
    return messages;
}

void LoopbackServer::closeClient()
{
    m_client->disconnectFromHost();
}

} // namespace dalvo::test
