/*
 * Pairs a kind with at most one payload: text given for a data event is stored as message bytes
 * and becomes text again when asked for, while status and error texts are kept as they come.
 */
#include "link/ServerCommEvent.h"

#include <utility>

namespace dalvo {

const QString ServerCommEvent::SERVER_DATA = QStringLiteral("ServerData");
const QString ServerCommEvent::SERVER_STATUS = QStringLiteral("ServerStatus");
const QString ServerCommEvent::SERVER_ERROR = QStringLiteral("ServerError");

ServerCommEvent::ServerCommEvent(const QString &kind, const QString &text)
    : m_kind(kind)
{
    // A kind that matches none of the three is still stored, but all the fields stay unset.
    if (kind == SERVER_DATA)
        m_serverMessage = ReceivedMessage::fromText(text);
    else if (kind == SERVER_STATUS)
        m_serverStatus = text;
    else if (kind == SERVER_ERROR)
        m_serverError = text;
}

ServerCommEvent::ServerCommEvent(ReceivedMessage message)
    : m_kind(SERVER_DATA)
    , m_serverMessage(std::move(message))
{
}

std::optional<QString> ServerCommEvent::ServerMessage() const
{
    if (!m_serverMessage)
        return std::nullopt;
    return m_serverMessage->text();
}

// The exchange leaves the field unset, so a second call returns an empty message and
// ServerMessage() then gives none.
ReceivedMessage ServerCommEvent::takeReceived()
{
    return std::exchange(m_serverMessage, std::nullopt).value_or(ReceivedMessage());
}

void ServerCommEvent::SetServerMessage(const std::optional<QString> &message)
{
    if (message)
        m_serverMessage = ReceivedMessage::fromText(*message);
    else
        m_serverMessage.reset();
}

} // namespace dalvo
