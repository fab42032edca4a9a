/*
 * Answers one GET per loopback connection and then closes it. Each new socket gets a reader that
 * waits for the whole request head, checks its first line and passes the target to the handler,
 * which runs inside the read callback and whose result is written at once. Malformed, oversized
 * and non-GET requests get a short text answer and don't reach the handler.
 */
#include "SimHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

namespace dalvo::sim {

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Status";
    }
}

void respond(QTcpSocket *socket, const SimHttpAnswer &answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + answer.body);
    // Closing waits until the bytes queued by write() have gone out, so the answer isn't cut
    // short.
    socket->disconnectFromHost();
}

SimHttpAnswer plain(int status)
{
    return {status, "text/plain", reasonOf(status) + '\n'};
}

} // namespace

SimHttpServer::SimHttpServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &SimHttpServer::accept);
}

bool SimHttpServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void SimHttpServer::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The head is gathered in the socket's own buffer until its blank
        // line; whatever comes after the one request is dropped.
        auto answered = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, answered] {
            if (*answered) {
                socket->readAll();
                return;
            }
            // peek() leaves the bytes in place, so the next readyRead sees the head from its start
            // again. The extra byte marks an oversized head: 16384 bytes without a blank line
            // still wait, 16385 get 431.
            const QByteArray head = socket->peek(MaxHeadSize + 1);
            if (!head.contains("\r\n\r\n")) {
                if (head.size() > MaxHeadSize) {
                    *answered = true;
                    respond(socket, plain(431));
                }
                return;
            }
            *answered = true;
            // Three pieces are expected, such as GET, /a?b=1 and HTTP/1.1; an extra space makes
            // four and gives 400. Checking the count first also guards the indexing.
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
                respond(socket, plain(400));
                return;
            }
            if (requestLine[0] != "GET") {
                respond(socket, plain(405));
                return;
            }
            const SimHttpRequest request {QString::fromLatin1(requestLine[1]),
                                          QStringLiteral("http://127.0.0.1:%1").arg(socket->localPort())};
            respond(socket, m_handler(request));
        });
    }
}

} // namespace dalvo::sim
