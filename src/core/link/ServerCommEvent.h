#pragma once

#include "link/ReceivedMessage.h"

#include <QString>

#include <optional>

namespace dalvo {

// What a link reports: a received message, a status or an error. Only the
// field that belongs to the kind is filled when it is made.
class ServerCommEvent
{
public:
    static const QString SERVER_DATA;
    static const QString SERVER_STATUS;
    static const QString SERVER_ERROR;

    // The text goes into the field of the kind; the other fields stay unset.
    ServerCommEvent(const QString &kind, const QString &text);
    // A received message, kept as its bytes.
    explicit ServerCommEvent(ReceivedMessage message);

    const QString &Kind() const { return m_kind; }

    // The message's text, made when asked for.
    std::optional<QString> ServerMessage() const;
    void SetServerMessage(const std::optional<QString> &message);
    const std::optional<ReceivedMessage> &Received() const { return m_serverMessage; }
    // The received message moved out, so that its taker holds it alone; an
    // empty one for the other kinds.
    ReceivedMessage takeReceived();

    const std::optional<QString> &ServerStatus() const { return m_serverStatus; }
    void SetServerStatus(const std::optional<QString> &status) { m_serverStatus = status; }

    const std::optional<QString> &ServerError() const { return m_serverError; }
    void SetServerError(const std::optional<QString> &error) { m_serverError = error; }

private:
    QString m_kind;
    std::optional<ReceivedMessage> m_serverMessage;
    std::optional<QString> m_serverStatus;
    std::optional<QString> m_serverError;
};

} // namespace dalvo
