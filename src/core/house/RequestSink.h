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
};

} // namespace dalvo
