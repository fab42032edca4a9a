/*
 * Sends open or close for a toggle and spaces out the status requests of one device type, waiting
 * longer after each.
 */
#include "controls/GenericOpenCloseSwitch.h"

#include "house/HouseAccess.h"
#include "protocol/DeviceType.h"
#include "time/Clock.h"

namespace dalvo {

GenericOpenCloseSwitch::GenericOpenCloseSwitch(HouseAccess &hub, Clock &clock, QObject *parent)
    : ToggleControl(hub, clock, tr("Open"), tr("Closed"), parent)
    , m_clock(clock)
    , m_lastUpdate(clock.currentMSecsSinceEpoch())
{
}

bool GenericOpenCloseSwitch::RefreshNeeded()
{
    if (deviceType() != DeviceType::OpenCloseSwitch)
        return false;
    const qint64 now = m_clock.currentMSecsSinceEpoch();
    if (now - m_lastUpdate <= qint64(refreshInterval) * 1000)
        return false;
    // Raised only after the elapsed time was checked, so the waits run 30, 35, 40 and so on to 60
    // seconds, then stay at 60.
    if (refreshInterval < LongestRefreshInterval)
        refreshInterval += RefreshIntervalStep;
    m_lastUpdate = now;
    return true;
}

bool GenericOpenCloseSwitch::requestOtherState(bool wasOn)
{
    return hub().SetGenericOpenCloseSwitch(deviceID(), wasOn ? Close : Open);
}

} // namespace dalvo
