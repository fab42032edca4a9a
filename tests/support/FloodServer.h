#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace dalvo::test {

// A server on a thread of its own: the first client that connects gets the
// same bytes again and again, `perSecond` times a second (0: as fast as the
// network takes them), until it goes or the server is destroyed. A thread of
// its own keeps what it has not sent out of the client's event loop and
// memory.
class FloodServer
{
public:
    explicit FloodServer(QByteArray bytes, int perSecond = 0)
        : m_bytes(std::move(bytes))
        , m_perSecond(perSecond)
        , m_listener(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 || listen(m_listener, 1) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { flood(); });
    }
    ~FloodServer()
    {
        m_stop = true;
        // Wakes the thread in accept() or in a send() the client no longer reads.
        shutdown(m_listener, SHUT_RDWR);
        if (const int client = m_client; client >= 0)
            shutdown(client, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        close(m_listener);
    }
    FloodServer(const FloodServer &) = delete;
    FloodServer &operator=(const FloodServer &) = delete;

    int port() const { return m_port; }

private:
    void flood()
    {
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        m_client = client;
        auto next = std::chrono::steady_clock::now();
        while (!m_stop && send(client, m_bytes.constData(), size_t(m_bytes.size()), MSG_NOSIGNAL) == m_bytes.size()) {
            if (m_perSecond == 0)
                continue;
            next += std::chrono::seconds(1) / m_perSecond;
            std::this_thread::sleep_until(next);
        }
        close(client);
    }

    const QByteArray m_bytes;
    const int m_perSecond;
    const int m_listener;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_client = -1;
    std::thread m_thread;
};

} // namespace dalvo::test
