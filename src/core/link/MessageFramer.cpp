/*
 * Rebuilds messages from a byte stream however it was split on arrival. append() puts new bytes
 * behind those still unread, and next() is meant to be called until it gives nothing; by then the
 * open rest has moved into m_unfinished, where the next arrival continues it. So "ab^cd" gives
 * "ab", and a later "e^" gives "cde".
 */
#include "link/MessageFramer.h"

#include "log/Logger.h"

#include <utility>

namespace dalvo {

MessageFramer::MessageFramer(qsizetype maxMessageBytes)
    : m_maxMessageBytes(maxMessageBytes)
{
}

void MessageFramer::append(const QByteArray &bytes)
{
    // Messages not taken yet stay ahead of the new bytes.
    if (m_from < m_arrival.size())
        m_arrival = m_arrival.sliced(m_from) + bytes;
    else
        m_arrival = bytes;
    m_from = 0;
}

std::optional<ReceivedMessage> MessageFramer::next()
{
    while (m_from < m_arrival.size()) {
        const qsizetype end = m_arrival.indexOf(EndMarker, m_from);
        if (end < 0) {
            keep(QByteArrayView(m_arrival).sliced(m_from));
            m_arrival = QByteArray();
            m_from = 0;
            return std::nullopt;
        }
        const QByteArrayView piece = QByteArrayView(m_arrival).sliced(m_from, end - m_from);
        m_from = end + 1;
        // This marker ends a message already dropped as too long, so its tail is discarded and the
        // next piece starts a new message.
        if (m_skipping) {
            m_skipping = false;
            continue;
        }
        if (m_unfinished.size() + piece.size() > m_maxMessageBytes) {
            // The end marker is already behind m_from, so unlike in keep() there is no rest to
            // skip.
            dropTooLong();
            continue;
        }
        if (m_unfinished.isEmpty()) {
            // The bytes are copied before releaseTaken(), which may replace the buffer that piece
            // points into.
            ReceivedMessage message(piece.toByteArray());
            releaseTaken();
            return message;
        }
        // A long message is handed on as it was gathered, without a copy.
        m_unfinished.append(piece);
        m_unfinished.squeeze();
        releaseTaken();
        return ReceivedMessage(std::exchange(m_unfinished, QByteArray()));
    }
    return std::nullopt;
}

void MessageFramer::clear()
{
    m_arrival = QByteArray();
    m_from = 0;
    m_unfinished = QByteArray();
    m_skipping = false;
}

void MessageFramer::releaseTaken()
{
    // With 10 bytes held and 6 read, the remaining 4 are copied; with only 4 read, the buffer
    // stays.
    if (m_from > m_arrival.size() - m_from) {
        m_arrival = m_arrival.sliced(m_from);
        m_from = 0;
    }
}

void MessageFramer::keep(QByteArrayView piece)
{
    if (m_skipping)
        return;
    if (m_unfinished.size() + piece.size() > m_maxMessageBytes) {
        dropTooLong();
        m_skipping = true;
        return;
    }
    m_unfinished.append(piece);
}

void MessageFramer::dropTooLong()
{
    Logger::Log(QStringLiteral("<Error> Incoming message longer than %1 bytes dropped").arg(m_maxMessageBytes));
    m_unfinished = QByteArray();
}

} // namespace dalvo
