#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

namespace dalvo::sim {

// One GET request as the server read it.
struct SimHttpRequest
{
    // The path and query exactly as sent, still percent-encoded.
    QString target;
    // "http://127.0.0.1:PORT", the address the request reached.
    QString origin;
};

struct SimHttpAnswer
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

// A small HTTP/1.1 server on loopback: one GET per connection, answered by
// the handler and then closed.
class SimHttpServer final : public QObject
{
    Q_OBJECT
public:
    // A request head larger than this is refused.
    static constexpr qsizetype MaxHeadSize = 16 * 1024;

    using Handler = std::function<SimHttpAnswer(const SimHttpRequest &request)>;

    explicit SimHttpServer(Handler handler, QObject *parent = nullptr);

    // Port 0 picks a free port.
    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void accept();

    Handler m_handler;
    QTcpServer m_server;
};

} // namespace dalvo::sim
