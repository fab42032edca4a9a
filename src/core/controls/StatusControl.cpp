/*
 * Ties a control to one device and keeps it disabled until a matching status arrives or demo mode
 * enables it. Init sets the id that UpdateNow compares against, then subclasses draw the status
 * through showStatus.
 */
#include "controls/StatusControl.h"

#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "protocol/DeviceType.h"
#include "text/TextNumber.h"

namespace dalvo {

StatusControl::StatusControl(HouseAccess &hub, QObject *parent)
    : DeviceControl(parent)
    , m_hub(hub)
{
}

void StatusControl::Init(const QString &deviceId)
{
    const DeviceManager *devices = m_hub.DManager();
    m_deviceId = deviceId;
    m_deviceType = devices ? devices->DeviceItemType(deviceId) : DeviceType::NoDefine;
    m_header = devices ? devices->DeviceItemName(TextNumber::toInt32(deviceId)).value_or(QString()) : QString();
    // Sent after id, type and header are all set, so that listeners read the new values together.
    emit deviceChanged();
    if (m_hub.IsDemoMode()) {
        enable();
        startedInDemo();
    }
}

void StatusControl::UpdateNow(const QString &deviceId, const std::shared_ptr<Device> &record)
{
    // A status for a device missing from the list comes without a record.
    if (deviceId != m_deviceId || !record)
        return;
    enable();
    showStatus(*record);
    statusTaken();
}

void StatusControl::enable()
{
    // Nothing sets the flag back, so enabledChanged is sent at most once.
    if (m_enabled)
        return;
    m_enabled = true;
    emit enabledChanged();
}

} // namespace dalvo
