/*
 * Sends open or close for a toggle and decides when the door's status is due again, from one
 * shared timestamp.
 */
#include "controls/GarageDoorSwitch.h"

#include "house/HouseAccess.h"
#include "time/Clock.h"

namespace dalvo {

GarageDoorSwitch::GarageDoorSwitch(HouseAccess &hub, Clock &clock, QObject *parent)
    : ToggleControl(hub, clock, tr("Yes"), tr("No"), parent)
    , m_clock(clock)
    , m_lastUpdate(clock.currentMSecsSinceEpoch())
{
}

bool GarageDoorSwitch::RefreshNeeded()
{
    const qint64 now = m_clock.currentMSecsSinceEpoch();
    // A gap of exactly 30000 ms still waits; 30001 is due.
    if (now - m_lastUpdate <= qint64(refreshInterval) * 1000)
        return false;
    // Without this restart every later call would ask again.
    m_lastUpdate = now;
    return true;
}

bool GarageDoorSwitch::requestOtherState(bool wasOn)
{
    return hub().SetGarageOpenCloseSwitch(deviceID(), wasOn ? Close : Open);
}

void GarageDoorSwitch::statusShown()
{
    m_lastUpdate = m_clock.currentMSecsSinceEpoch();
}

} // namespace dalvo
