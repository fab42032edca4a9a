#include "link/TcpCommunicationClient.h"

#include "log/Logger.h"
#include "protocol/DeviceType.h"
#include "protocol/Item.h"
#include "protocol/Token.h"

#include <QPointer>

namespace dalvo {

namespace {

// A log-on message gives its answer right after this item's "="; the
// answer must never reach the log.
qsizetype logOnAnswerStart(const QString &message)
{
    static const QString leading = QStringLiteral("1=102,");
    static const QString answerItems[] = {QStringLiteral("10062="), QStringLiteral("10063=")};
    if (!message.startsWith(leading))
        return -1;
    for (const QString &item : answerItems) {
        if (QStringView(message).sliced(leading.size()).startsWith(item))
            return leading.size() + item.size();
    }
    return -1;
}

// Camera command answers carry the cameras' user names and passwords, and
// request paths whose query may hold them too: the log keeps a received
// answer only up to its value. The kind is read as the hub reads it.
QString receivedForLog(const QString &message)
{
    Token items(message, QStringLiteral(","));
    const Item leading(items.NextItem());
    const QString kind = leading.IdentificationValue();
    if (leading.Identification() != 1 || (kind != DeviceType::MJPEGWebCam && kind != DeviceType::WebCamBase64))
        return message;
    for (const QLatin1String marker : {QLatin1String(",10011="), QLatin1String(",10012=")}) {
        const qsizetype at = message.indexOf(marker);
        if (at >= 0)
            return message.first(at + marker.size());
    }
    return message;
}

} // namespace

TcpCommunicationClient::TcpCommunicationClient(QObject *parent)
    : QObject(parent)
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
    dropSocket();
    m_socket.reset(new QTcpSocket);
    QTcpSocket *socket = m_socket.get();
    connect(socket, &QTcpSocket::connected, this, &TcpCommunicationClient::onConnected);
    connect(socket, &QTcpSocket::disconnected, this, &TcpCommunicationClient::onDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &TcpCommunicationClient::onErrorOccurred);
    connect(socket, &QTcpSocket::readyRead, this, &TcpCommunicationClient::onReadyRead);

    QPointer<TcpCommunicationClient> self(this);
    reportStatus(QStringLiteral("Trying to connect to ") + m_serverURL + QLatin1Char(':')
                 + QString::number(m_portNumber) + QLatin1Char('\n'));
    if (!self)
        return;

    if (port < 0 || port > 65535) {
        raiseError(QStringLiteral("Unable to connect"));
        if (!self)
            return;
        reportStatus(QStringLiteral("Port %1 is outside 0..65535\n").arg(port));
        if (!self)
            return;
        m_socket->close();
        dropSocket();
        return;
    }
    socket->connectToHost(m_serverURL, quint16(port));
}

bool TcpCommunicationClient::SendToServer(const QString &message)
{
    const qsizetype answerStart = logOnAnswerStart(message);
    Logger::Log(QStringLiteral("Send ") + (answerStart < 0 ? message : message.first(answerStart)));

    QString failure;
    if (!m_socket) {
        failure = QStringLiteral("no connection");
    } else if (m_socket->state() != QAbstractSocket::ConnectedState) {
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

void TcpCommunicationClient::CloseComm()
{
    if (!m_socket)
        return;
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
    reportStatusAndDrop(QStringLiteral("closed"));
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
        dropSocket();
        raiseError(QStringLiteral("Unable to connect"));
        return;
    default:
        reportStatusAndDrop(m_socket->errorString());
        return;
    }
}

void TcpCommunicationClient::onReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    QPointer<TcpCommunicationClient> self(this);
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf(DELIMATOR, from);
        const qsizetype pieceEnd = end < 0 ? bytes.size() : end;
        if (!m_skippingMessage) {
            if (m_tempRecData.size() + (pieceEnd - from) > MaxMessageBytes) {
                Logger::Log(
                    QStringLiteral("<Error> Incoming message longer than %1 bytes dropped").arg(MaxMessageBytes));
                m_tempRecData = QByteArray();
                m_skippingMessage = true;
            } else {
                m_tempRecData.append(bytes.constData() + from, pieceEnd - from);
            }
        }
        if (end < 0)
            return;
        from = end + 1;
        if (m_skippingMessage) {
            m_skippingMessage = false;
            continue;
        }
        const QString message = QString::fromLatin1(m_tempRecData);
        m_tempRecData.clear();
        Logger::Log(QStringLiteral("Rec ") + receivedForLog(message));
        emit serverData(ServerCommEvent(ServerCommEvent::SERVER_DATA, message));
        if (!self)
            return;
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

void TcpCommunicationClient::dropSocket()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket.reset();
}

} // namespace dalvo
