#pragma once

#include "lifetime/DeleteLater.h"
#include "link/ServerCommEvent.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>

#include <memory>

namespace dalvo {

// One TCP connection attempt to the home server: frames outgoing messages,
// cuts the incoming stream into messages at the end marker and reports
// everything as notifications, delivered at once inside its own handling.
// A subscriber may destroy the link from inside any of its notifications.
class TcpCommunicationClient final : public QObject
{
    Q_OBJECT
public:
    static constexpr char DELIMATOR = 94; // '^'
    // Longest incoming message kept; a longer one is dropped whole.
    static constexpr qsizetype MaxMessageBytes = qsizetype(32) * 1024 * 1024;

    explicit TcpCommunicationClient(QObject *parent = nullptr);
    ~TcpCommunicationClient() override;

    // The link's connect: starts the attempt, results come as notifications.
    void connectToServer(const QString &host, int port);
    // The message carries its own end marker; the start marker is added here.
    bool SendToServer(const QString &message);
    // Raises no notification; the socket is kept, so later sends fail.
    void CloseComm();
    // False once the connection has failed or ended: the link is spent.
    bool hasSocket() const { return m_socket != nullptr; }

signals:
    void serverData(const dalvo::ServerCommEvent &event);
    void serverStatus(const dalvo::ServerCommEvent &event);
    void serverError(const dalvo::ServerCommEvent &event);

private:
    void onConnected();
    void onDisconnected();
    void onErrorOccurred(QAbstractSocket::SocketError error);
    void onReadyRead();

    void reportStatus(const QString &status);
    void reportStatusAndDrop(const QString &status);
    void raiseError(const QString &error);
    // Sets the socket to none: nothing it does later reaches the link.
    void dropSocket();

    QString m_serverURL;
    int m_portNumber = 0;
    // The socket may be dropped from inside its own signal, so it is never
    // deleted at once.
    std::unique_ptr<QTcpSocket, DeleteLater> m_socket;
    QByteArray m_tempRecData;
    // Set while the rest of an over-long message is skipped.
    bool m_skippingMessage = false;
};

} // namespace dalvo
