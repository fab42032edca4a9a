/*
 * Serves canned HTTP answers to a client under test. Bytes from each socket are gathered until a
 * request is complete; the request is then recorded and answered from a table keyed by the exact
 * path with its query. A test fills the table first, waits for requests by their number, and can
 * then write more bytes to a chosen request's socket.
 */
#include "LoopbackHttpServer.h"

#include <QTest>

namespace dalvo::test {

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent)
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("LoopbackHttpServer: cannot listen: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Ownership passes from the QTcpServer to this object, so the sockets live as long as
            // it does.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        }
    });
}

QString LoopbackHttpServer::url(const QString &pathAndQuery) const
{
    // The path goes in last, so a "%20" in it is not taken for a place marker by a later arg().
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery);
}

void LoopbackHttpServer::answer(const QByteArray &path, int status, const QByteArray &contentType,
                                const QByteArray &body)
{
    m_answers.insert(path, {Answer::Kind::Whole, status, contentType, body});
}

void LoopbackHttpServer::holdOpen(const QByteArray &path, const QByteArray &contentType)
{
    m_answers.insert(path, {Answer::Kind::Held, 200, contentType, {}});
}

void LoopbackHttpServer::ignore(const QByteArray &path)
{
    m_answers.insert(path, {Answer::Kind::Silent, 0, {}, {}});
}

bool LoopbackHttpServer::waitForRequests(int count, int timeoutMs)
{
    // Counts all requests since the start, not those since the last call.
    return QTest::qWaitFor([this, count] { return m_requests.size() >= count; }, timeoutMs);
}

void LoopbackHttpServer::send(int request, const QByteArray &bytes)
{
    // Requests are numbered from 0 in order of arrival, and the number must exist. The pointer is
    // null once the socket has been destroyed.
    QTcpSocket *socket = m_requests.at(request).socket;
    if (!socket)
        qFatal("LoopbackHttpServer: request %d has no connection", request);
    socket->write(bytes);
    socket->flush();
}

void LoopbackHttpServer::readFrom(QTcpSocket *socket)
{
    QByteArray &pending = m_pending[socket];
    pending += socket->readAll();
    // GET requests only: a request ends with its blank line.
    qsizetype end;
    // A request may come in pieces, and one read may hold several; an unfinished rest stays in
    // m_pending for the next read.
    while ((end = pending.indexOf("\r\n\r\n")) >= 0) {
        const QList<QByteArray> lines = pending.first(end).split('\n');
        pending.remove(0, end + 4);
        Request request;
        request.socket = socket;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        // "GET /a?b=1 HTTP/1.1" gives "/a?b=1"; a line with no second word gives an empty path.
        request.path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Only the first colon divides, so a value such as "localhost:80" stays whole.
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].first(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // Recorded before answering, so ignored paths count in waitForRequests() too.
        m_requests << request;
        respond(socket, request.path);
    }
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const QByteArray &path)
{
    const auto found = m_answers.constFind(path);
    const Answer answer = found != m_answers.constEnd()
        ? *found
        : Answer {Answer::Kind::Whole, 404, QByteArrayLiteral("text/plain"), QByteArrayLiteral("not found")};
    if (answer.kind == Answer::Kind::Silent)
        return;
    QByteArray head
        = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\nContent-Type: " + answer.contentType + "\r\n";
    // With a length the client knows where the body ends; a held answer has none, so its body
    // lasts until the connection closes.
    if (answer.kind == Answer::Kind::Whole)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    else
        head += "Connection: close\r\n";
    socket->write(head + "\r\n" + answer.body);
    socket->flush();
}

} // namespace dalvo::test
