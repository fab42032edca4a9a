/*
 * Keeps a toggle's state and its time-limited waiting display, while subclasses interpret statuses
 * and send commands. A tap flips the toggle first and undoes that if the command is refused.
 */
#include "controls/ToggleControl.h"

#include "devices/Device.h"
#include "time/Clock.h"

namespace dalvo {

ToggleControl::ToggleControl(HouseAccess &hub, Clock &clock, const QString &onLabel, const QString &offLabel,
                             QObject *parent)
    : StatusControl(hub, parent)
    , m_onLabel(onLabel)
    , m_offLabel(offLabel)
{
    connect(this, &StatusControl::enabledChanged, this, [this] {
        // Enabling ends the wait only if the time limit has not ended it already.
        if (!m_waitShown)
            emit waitingChanged();
    });
    clock.callLater(WaitingShownMs, this, [this] {
        // Read before the flag changes, because waiting() depends on it; a control enabled earlier
        // sends no second signal.
        const bool wasWaiting = waiting();
        m_waitShown = true;
        if (wasWaiting)
            emit waitingChanged();
    });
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
    // A command that never left does not change the device.
    if (!requestOtherState(wasOn))
        setChecked(wasOn);
}

void ToggleControl::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    emit checkedChanged();
}

} // namespace dalvo
