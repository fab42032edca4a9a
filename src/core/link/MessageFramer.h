#pragma once

#include "link/ReceivedMessage.h"

#include <QByteArray>

#include <optional>

namespace dalvo {

// Cuts the bytes received from the server into messages at the end marker.
class MessageFramer final
{
public:
    static constexpr char EndMarker = '^';

    // A message longer than `maxMessageBytes` is dropped whole, with an
    // error line in the log.
    explicit MessageFramer(qsizetype maxMessageBytes);

    // Takes the next bytes received; their messages come from next().
    void append(const QByteArray &bytes);
    // The next complete message, none until more bytes arrive.
    std::optional<ReceivedMessage> next();
    // Forgets everything received, for a new connection.
    void clear();

private:
    // Keeps a piece of a message whose end has not arrived; a message grown
    // too long is dropped and its rest skipped.
    void keep(QByteArrayView piece);
    void dropTooLong();
    // Lets go of the bytes handed on before their message is read, unless
    // that means copying a longer rest.
    void releaseTaken();

    qsizetype m_maxMessageBytes;
    // The bytes received last, read from m_from on.
    QByteArray m_arrival;
    qsizetype m_from = 0;
    // The start of a message whose end has not arrived yet.
    QByteArray m_unfinished;
    // Set while the rest of an over-long message is skipped.
    bool m_skipping = false;
};

} // namespace dalvo
