/*
 * Turns a tap into an on or off command, the opposite of the state the toggle showed before it.
 */
#include "controls/Switch.h"

#include "house/HouseAccess.h"
#include "log/Logger.h"

namespace dalvo {

Switch::Switch(HouseAccess &hub, Clock &clock, QObject *parent)
    : ToggleControl(hub, clock, tr("On"), tr("Off"), parent)
{
}

bool Switch::requestOtherState(bool wasOn)
{
    Logger::Log(wasOn ? QStringLiteral("off") : QStringLiteral("on"));
    return hub().SetSwitchStatus(deviceID(), wasOn ? Off : On);
}

} // namespace dalvo
