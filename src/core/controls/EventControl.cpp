/*
 * Shows a device's name on a tile and sends one fixed event value when the tile is released. Init
 * stores the id that release sends, so it has to come first.
 */
#include "controls/EventControl.h"

#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "log/Logger.h"
#include "text/TextNumber.h"

namespace dalvo {

EventControl::EventControl(HouseAccess &hub, QObject *parent)
    : DeviceControl(parent)
    , m_hub(hub)
{
}

void EventControl::Init(const QString &deviceId)
{
    m_deviceId = deviceId;
    emit deviceChanged();
    Logger::Log(deviceId);
    const DeviceManager *devices = m_hub.DManager();
    // With no manager or no name found, the empty name is still formatted and gives an empty first
    // line.
    const QString name
        = devices ? devices->DeviceItemName(TextNumber::toInt32(deviceId)).value_or(QString()) : QString();
    LocationNameLines::FormatLocationName(name, m_lines);
    emit linesChanged();
}

void EventControl::press()
{
    setPressed(true);
}

void EventControl::release()
{
    m_hub.SetEvent(m_deviceId, FireValue);
    // The tile looks released again whether or not the event could be sent.
    setPressed(false);
}

void EventControl::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
}

} // namespace dalvo
