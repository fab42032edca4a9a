#pragma once

#include "lifetime/DeleteLater.h"
#include "link/LinkSettings.h"
#include "link/MessageFramer.h"
#include "link/ServerCommEvent.h"

#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QTcpSocket>

#include <memory>
#include <optional>

namespace dalvo {

// One TCP connection attempt to the home server: frames outgoing messages,
// cuts the incoming stream into messages at the end marker and reports
// everything as notifications, delivered inside its own handling. Messages
// come at most MaxMessagesPerTurn to a turn of the event loop, and no more is
// read while they are handed over, so that a flood never holds up timers and
// input nor fills memory; an end of the connection is reported after
// the messages received before it. A subscriber may destroy the link from
// inside any of its notifications.
class TcpCommunicationClient final : public QObject
{
    Q_OBJECT
public:
    static constexpr char DELIMATOR = MessageFramer::EndMarker;
    // Longest incoming message kept; a longer one is dropped whole.
    static constexpr qsizetype MaxMessageBytes = qsizetype(32) * 1024 * 1024;
    static constexpr int MaxMessagesPerTurn = 50;
    // Bytes the socket takes from the network ahead of the messages being
    // handed over; beyond them the server waits.
    static constexpr qint64 ReadBufferBytes = qint64(1024) * 1024;

    explicit TcpCommunicationClient(const LinkSettings &settings = {}, QObject *parent = nullptr);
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
    // A receiver may take the message out of the event (takeReceived):
    // nothing reads it after the receivers.
    void serverData(dalvo::ServerCommEvent &event);
    void serverStatus(const dalvo::ServerCommEvent &event);
    void serverError(const dalvo::ServerCommEvent &event);

private:
    // A plain socket, or one that speaks TLS once connected.
    QTcpSocket *newSocket();
    // False while a TLS server is not yet verified: nothing may go out before.
    bool verified() const;
    void onConnected();
    void onDisconnected();
    void onErrorOccurred(QAbstractSocket::SocketError error);
    void onSslErrors(const QList<QSslError> &errors);
    void onReadyRead();
    // Delivers the next messages received, a turn's worth.
    void deliverMessages();
    // Moves what the socket has received into the framer; false when nothing.
    bool takeArrivedBytes();
    // Reports the end of the connection once the messages before it are out.
    void endWith(const QString &status);

    void reportStatus(const QString &status);
    void reportStatusAndDrop(const QString &status);
    void raiseError(const QString &error);
    // The attempt has failed: the reason is logged before anyone is told,
    // then the error is raised and the reason reported as a status.
    void failAttempt(const QString &error, const QString &reason);
    // Sets the socket to none: nothing it does later reaches the link.
    void dropSocket();

    LinkSettings m_settings;
    QString m_serverURL;
    int m_portNumber = 0;
    // The socket may be dropped from inside its own signal, so it is never
    // deleted at once.
    std::unique_ptr<QTcpSocket, DeleteLater> m_socket;
    MessageFramer m_framer {MaxMessageBytes};
    // Why the server's certificate was refused, until the handshake fails.
    QString m_certificateProblem;
    // Set while messages wait for a later turn.
    bool m_deliveryQueued = false;
    // The end of the connection, reported after the waiting messages.
    std::optional<QString> m_endStatus;
};

} // namespace dalvo
