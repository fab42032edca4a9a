#pragma once

#include <QString>

namespace dalvo {

class ReceivedMessage;

// What the log keeps of a message to or from the server: secrets are cut off.
class MessageLogText final
{
public:
    MessageLogText() = delete;

    // A log-on message is kept up to its answer.
    static QString sent(const QString &message);
    // A camera command answer is kept up to its first value, read item by
    // item as the hub reads it, so that no id written another way lets a
    // user name, password or request path through.
    static QString received(const QString &message);
    // Logs "Rec " and the received text; a long message that is no camera
    // answer is made text only as far as its cut entry holds.
    static void logReceived(const ReceivedMessage &message);
};

} // namespace dalvo
