#pragma once

#include <QString>

namespace dalvo {

// Where a finished request goes: the hub, which owns the link. The sender
// learns nothing of what becomes of a message; without a link it is dropped.
class RequestSink
{
public:
    virtual ~RequestSink() = default;

    virtual void SendServerRequest(const QString &message) = 0;
    // A request the user asked for by a press, as against the status requests
    // the screens make themselves: one that cannot be sent is announced, and
    // false says that it was dropped.
    virtual bool SendCommand(const QString &message)
    {
        SendServerRequest(message);
        return true;
    }
};

} // namespace dalvo
