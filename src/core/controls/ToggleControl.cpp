#include "controls/ToggleControl.h"

#include "devices/Device.h"

namespace dalvo {

ToggleControl::ToggleControl(HouseAccess &hub, const QString &onLabel, const QString &offLabel, QObject *parent)
    : StatusControl(hub, parent)
    , m_onLabel(onLabel)
    , m_offLabel(offLabel)
{
}

void ToggleControl::showStatus(const Device &record)
{
    setChecked(showsOn(record.m_status));
    statusShown();
}

void ToggleControl::toggle()
{
    if (!enabled())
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

} // namespace dalvo
