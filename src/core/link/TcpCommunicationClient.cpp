/*
 * Drives a socket from connection attempt to end and turns its signals into data, status and error
 * notifications. Arriving bytes go from the socket through the framer to deliverMessages(), which
 * hands messages out in bounded turns and queues itself for the rest. m_deliveryQueued tells the
 * other handlers that such a turn is pending, and m_endStatus holds back the closing status until
 * the messages run out. Because a receiver may destroy the link during an emit, code that goes on
 * afterwards first checks a QPointer to it.
 */
#include "link/TcpCommunicationClient.h"

#include "link/MessageLogText.h"
#include "log/Logger.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>

#include <utility>

namespace dalvo {

namespace {

// Shown as the title, translated there.
const QString UnableToConnect = QStringLiteral(QT_TRANSLATE_NOOP("dalvo::TcpCommunicationClient", "Unable to connect"));
const QString CertificateRefused
    = QStringLiteral(QT_TRANSLATE_NOOP("dalvo::TcpCommunicationClient", "Server certificate refused"));

} // namespace

TcpCommunicationClient::TcpCommunicationClient(const LinkSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
}

TcpCommunicationClient::~TcpCommunicationClient()
{
    dropSocket();
}

void TcpCommunicationClient::connectToServer(const QString &host, int port)
{
    m_serverURL = host;
    m_portNumber = port;
    // The old socket goes before the framer and the end state are reset, so none of its signals
    // can mix old bytes or an old ending into the new attempt.
    dropSocket();
    m_framer.clear();
    m_certificateProblem.clear();
    m_endStatus.reset();
    QTcpSocket *socket = newSocket();
    socket->setReadBufferSize(ReadBufferBytes);
    connect(socket, &QTcpSocket::disconnected, this, &TcpCommunicationClient::onDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &TcpCommunicationClient::onErrorOccurred);
    connect(socket, &QTcpSocket::readyRead, this, &TcpCommunicationClient::onReadyRead);

    QPointer<TcpCommunicationClient> self(this);
    reportStatus(QStringLiteral("Trying to connect to ") + m_serverURL + QLatin1Char(':')
                 + QString::number(m_portNumber) + QLatin1Char('\n'));
    if (!self)
        return;

    // Checked before the cast to quint16, which would wrap silently: 70000 would become port 4464
    // and -1 would become 65535.
    if (port < 0 || port > 65535) {
        failAttempt(UnableToConnect, QStringLiteral("Port %1 is outside 0..65535\n").arg(port));
        return;
    }
    // The cast gives null for the plain socket newSocket() makes without TLS; that one connects
    // directly and needs no certificates.
    auto *secure = qobject_cast<QSslSocket *>(socket);
    if (!secure) {
        socket->connectToHost(m_serverURL, quint16(port));
        return;
    }
    if (!m_settings.certificateFile.isEmpty()) {
        const QList<QSslCertificate> pinned = QSslCertificate::fromPath(m_settings.certificateFile);
        // An unreadable file and a file without certificates both give an empty list; the attempt
        // ends here instead of going on with the system's store.
        if (pinned.isEmpty()) {
            failAttempt(CertificateRefused,
                        QStringLiteral("No certificate could be read from %1").arg(m_settings.certificateFile));
            return;
        }
        // sslConfiguration() returns a copy, so the change counts only once it is set back, and
        // that has to happen before the handshake starts.
        QSslConfiguration configuration = secure->sslConfiguration();
        configuration.setCaCertificates(pinned);
        secure->setSslConfiguration(configuration);
    }
    secure->connectToHostEncrypted(m_serverURL, quint16(port));
}

// The returned pointer is still owned by m_socket. The signal wired to onConnected() differs by
// kind, while the caller connects the signals both kinds share.
QTcpSocket *TcpCommunicationClient::newSocket()
{
    if (!m_settings.tls) {
        m_socket.reset(new QTcpSocket);
        connect(m_socket.get(), &QTcpSocket::connected, this, &TcpCommunicationClient::onConnected);
        return m_socket.get();
    }
    auto *socket = new QSslSocket;
    m_socket.reset(socket);
    socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Connected means encrypted: nothing is said before the server is verified.
    connect(socket, &QSslSocket::encrypted, this, &TcpCommunicationClient::onConnected);
    connect(socket, &QSslSocket::sslErrors, this, &TcpCommunicationClient::onSslErrors);
    return socket;
}

// The message is logged before the checks, so a refused send shows in the log too, followed by its
// reason. True means the socket accepted the bytes, not that the server received them.
bool TcpCommunicationClient::SendToServer(const QString &message)
{
    Logger::Log(u"Send ", MessageLogText::sent(message));

    QString failure;
    if (!m_socket) {
        failure = QStringLiteral("no connection");
    } else if (m_socket->state() != QAbstractSocket::ConnectedState || !verified()) {
        failure = QStringLiteral("not connected");
    } else if (m_socket->write((QStringLiteral("!@~") + message).toUtf8()) < 0) {
        failure = m_socket->errorString();
    } else {
        m_socket->flush();
        return true;
    }
    Logger::Log(QStringLiteral(" SendToServer error ") + failure);
    return false;
}

// A TLS socket is already in ConnectedState while its handshake runs, so the state alone is not
// enough for sending. A plain socket passes, and so would a missing one, which is why
// SendToServer() tests m_socket first.
bool TcpCommunicationClient::verified() const
{
    const auto *secure = qobject_cast<const QSslSocket *>(m_socket.get());
    return !secure || secure->isEncrypted();
}

void TcpCommunicationClient::CloseComm()
{
    if (!m_socket)
        return;
    // Disconnected first, so that the closing below does not come back through onDisconnected() as
    // a "closed" status.
    m_socket->disconnect(this);
    m_socket->flush();
    m_socket->close();
}

void TcpCommunicationClient::onConnected()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        reportStatus(QStringLiteral("connected"));
        return;
    }
    reportStatusAndDrop(QStringLiteral("unable to connect"));
}

void TcpCommunicationClient::onDisconnected()
{
    endWith(QStringLiteral("closed"));
}

void TcpCommunicationClient::onErrorOccurred(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::RemoteHostClosedError:
        // Qt reports this right before disconnected(), which says "closed".
        return;
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::NetworkError:
    // A server that never answers the connection attempt is unreachable.
    case QAbstractSocket::SocketTimeoutError:
        // Dropped before the error is raised, so a receiver already sees hasSocket() as false, and
        // nothing here touches the link after a receiver may have destroyed it.
        dropSocket();
        raiseError(UnableToConnect);
        return;
    case QAbstractSocket::SslHandshakeFailedError:
        // onSslErrors() runs before this error and fills the text when verification failed; an
        // empty text means the handshake broke for another reason.
        if (m_certificateProblem.isEmpty())
            failAttempt(UnableToConnect, m_socket->errorString());
        else
            failAttempt(CertificateRefused, m_certificateProblem);
        return;
    default:
        endWith(m_socket->errorString());
        return;
    }
}

// The errors are only collected, never ignored, so Qt goes on to fail the handshake and
// onErrorOccurred() reports them. Two problems a and b are joined as "Server certificate refused:
// a; b".
void TcpCommunicationClient::onSslErrors(const QList<QSslError> &errors)
{
    QStringList problems;
    for (const QSslError &error : errors)
        problems << error.errorString();
    m_certificateProblem = CertificateRefused + QStringLiteral(": ") + problems.join(QStringLiteral("; "));
}

void TcpCommunicationClient::onReadyRead()
{
    // While a backlog is handed over, new bytes wait in the socket, whose
    // bounded buffer makes a flooding server wait too.
    if (!m_deliveryQueued)
        deliverMessages();
}

// Called when the framer has no complete message left, so bytes stay in the socket's bounded
// buffer until they are needed. True does not promise a message: the bytes may hold just part of
// one.
bool TcpCommunicationClient::takeArrivedBytes()
{
    if (!m_socket || m_socket->bytesAvailable() == 0)
        return false;
    m_framer.append(m_socket->readAll());
    return true;
}

// With 120 messages waiting, three turns deliver 50, 50 and 20; the third then finds none and
// returns without queueing another. A message still lacking its end marker stays in the framer for
// a later readyRead.
void TcpCommunicationClient::deliverMessages()
{
    m_deliveryQueued = false;
    QPointer<TcpCommunicationClient> self(this);
    for (int delivered = 0; delivered < MaxMessagesPerTurn; ++delivered) {
        std::optional<ReceivedMessage> message = m_framer.next();
        if (!message && takeArrivedBytes())
            message = m_framer.next();
        if (!message) {
            if (m_endStatus) {
                // Moved out of the member before reporting, so the ending is told once and its
                // text outlives a link destroyed by the receiver.
                const QString status = *std::exchange(m_endStatus, std::nullopt);
                reportStatusAndDrop(status);
            }
            return;
        }
        // Logged first, because the next line moves the message's bytes into the event.
        MessageLogText::logReceived(*message);
        ServerCommEvent event(std::move(*message));
        emit serverData(event);
        if (!self)
            return;
    }
    // A queued call dies with the link.
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(this, &TcpCommunicationClient::deliverMessages, Qt::QueuedConnection);
}

void TcpCommunicationClient::endWith(const QString &status)
{
    // Bytes still in the socket count as undelivered just like a queued turn; reporting at once
    // would drop the socket and lose them.
    const bool unread = m_socket && m_socket->bytesAvailable() > 0;
    if (!m_deliveryQueued && !unread) {
        reportStatusAndDrop(status);
        return;
    }
    // The socket is heard no more; the link stays until the messages received
    // before the end, and then the status, are out.
    if (m_socket)
        m_socket->disconnect(this);
    m_endStatus = status;
    // A turn already queued will find m_endStatus by itself. Otherwise one is queued here, since
    // the disconnected socket can no longer trigger a delivery.
    if (!m_deliveryQueued) {
        m_deliveryQueued = true;
        QMetaObject::invokeMethod(this, &TcpCommunicationClient::deliverMessages, Qt::QueuedConnection);
    }
}

// The subscriber may drop the link while it hears the status.
void TcpCommunicationClient::reportStatusAndDrop(const QString &status)
{
    QPointer<TcpCommunicationClient> self(this);
    reportStatus(status);
    if (self)
        dropSocket();
}

void TcpCommunicationClient::reportStatus(const QString &status)
{
    Logger::MemLog(status);
    emit serverStatus(ServerCommEvent(ServerCommEvent::SERVER_STATUS, status));
}

void TcpCommunicationClient::raiseError(const QString &error)
{
    emit serverError(ServerCommEvent(ServerCommEvent::SERVER_ERROR, error));
}

// The socket is dropped before the error goes out, so receivers find the link spent. The status is
// emitted directly rather than through reportStatus(), which would log the reason a second time.
void TcpCommunicationClient::failAttempt(const QString &error, const QString &reason)
{
    Logger::MemLog(reason);
    dropSocket();
    QPointer<TcpCommunicationClient> self(this);
    raiseError(error);
    if (self)
        emit serverStatus(ServerCommEvent(ServerCommEvent::SERVER_STATUS, reason));
}

// Does nothing without a socket, so it can be called repeatedly. The reset only schedules
// deletion, and the socket could still emit until then, hence the disconnect before it.
void TcpCommunicationClient::dropSocket()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket.reset();
}

} // namespace dalvo
