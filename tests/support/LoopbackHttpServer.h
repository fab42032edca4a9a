#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace dalvo::test {

// A fake HTTP server on 127.0.0.1 at a free port. It records every request
// with its headers and answers each path as the test says: a whole answer at
// once, or an answer held open that the test feeds bit by bit.
class LoopbackHttpServer final : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray path; // with its query
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QPointer<QTcpSocket> socket;
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>" followed by `pathAndQuery`.
    QString url(const QString &pathAndQuery) const;

    // Paths not given an answer get 404.
    void answer(const QByteArray &path, int status, const QByteArray &contentType, const QByteArray &body);
    // Sends only the status line and headers of a 200 answer; the test sends the rest.
    void holdOpen(const QByteArray &path, const QByteArray &contentType);
    // Never answers at all.
    void ignore(const QByteArray &path);

    const QList<Request> &requests() const { return m_requests; }
    [[nodiscard]] bool waitForRequests(int count, int timeoutMs = 5000);
    void send(int request, const QByteArray &bytes);

private:
    struct Answer
    {
        enum class Kind { Whole, Held, Silent } kind;
        int status;
        QByteArray contentType;
        QByteArray body;
    };

    void readFrom(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QByteArray &path);

    QTcpServer m_server;
    QMap<QByteArray, Answer> m_answers;
    QMap<QTcpSocket *, QByteArray> m_pending;
    QList<Request> m_requests;
};

} // namespace dalvo::test
