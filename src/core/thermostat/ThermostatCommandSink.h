#pragma once

#include <QString>

namespace dalvo {

// Where a thermostat record hands the commands it builds: the hub, which
// owns the link. The record learns nothing of what becomes of a message.
class ThermostatCommandSink
{
public:
    virtual ~ThermostatCommandSink() = default;

    virtual void SendServerRequest(const QString &message) = 0;
};

} // namespace dalvo
