#include "controls/ToggleControl.h"

#include "hub/MainView.h"
#include "protocol/DeviceType.h"
#include "text/TextNumber.h"

namespace dalvo {

ToggleControl::ToggleControl(MainView &hub, const QString &onLabel, const QString &offLabel, QObject *parent)
    : DeviceControl(parent)
    , m_hub(hub)
    , m_onLabel(onLabel)
    , m_offLabel(offLabel)
{
}

void ToggleControl::Init(const QString &deviceId)
{
    const DeviceManager *devices = m_hub.DManager();
    m_deviceId = deviceId;
    m_deviceType = devices ? devices->DeviceItemType(deviceId) : DeviceType::NoDefine;
    m_header = devices ? devices->DeviceItemName(TextNumber::toInt32(deviceId)).value_or(QString()) : QString();
    emit deviceChanged();
    // The toggle stays disabled until the device has told its state. The demo
    // house never does, so there it starts usable, and on.
    if (m_hub.IsDemoMode()) {
        enable();
        setChecked(true);
    }
}

void ToggleControl::UpdateNow(const QString &deviceId, const std::shared_ptr<Device> &record)
{
    // A status for a device missing from the list comes without a record.
    if (deviceId != m_deviceId || !record)
        return;
    enable();
    setChecked(showsOn(record->m_status));
    statusShown();
}

void ToggleControl::toggle()
{
    if (!m_enabled)
        return;
    const bool wasOn = m_checked;
    setChecked(!wasOn);
    requestOtherState(wasOn);
}

void ToggleControl::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    emit checkedChanged();
}

void ToggleControl::enable()
{
    if (m_enabled)
        return;
    m_enabled = true;
    emit enabledChanged();
}

} // namespace dalvo
