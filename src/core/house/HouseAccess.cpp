/*
 * Turns each named request into a message and hands it on within the same call, keeping no state
 * of its own. Status and camera requests return nothing, while a press passes back the answer of
 * SendCommand. The generic open/close pair first looks up the device's type through listedType, so
 * its messages depend on the device list at the time of the call.
 */
#include "house/HouseAccess.h"

#include "devices/DeviceManager.h"
#include "protocol/DeviceType.h"
#include "protocol/MessageBuilder.h"

namespace dalvo {

bool HouseAccess::SetSwitchStatus(const QString &deviceId, const QString &value)
{
    return SendCommand(MessageBuilder::SetSwitch(deviceId, value));
}

bool HouseAccess::SetDimmerStatus(const QString &deviceId, const QString &level)
{
    return SendCommand(MessageBuilder::SetDimmer(deviceId, level));
}

// The caller supplies the type, so this works without a device list.
void HouseAccess::GetDimmerSwitchStatus(const QString &deviceId, const QString &deviceType)
{
    SendServerRequest(MessageBuilder::StatusRequest(deviceType, deviceId));
}

void HouseAccess::GetFiltreteThermostatStatus(const QString &thermostatId)
{
    SendServerRequest(MessageBuilder::ThermostatStatusRequest(thermostatId));
}

void HouseAccess::GetGenericOpenCloseSwitchStatus(const QString &deviceId)
{
    SendServerRequest(MessageBuilder::StatusRequest(listedType(deviceId), deviceId));
}

bool HouseAccess::SetGenericOpenCloseSwitch(const QString &deviceId, const QString &value)
{
    return SendCommand(MessageBuilder::SetOpenClose(listedType(deviceId), deviceId, value));
}

void HouseAccess::GetGarageDoorOpenCloseSwitchStatus(const QString &deviceId)
{
    SendServerRequest(MessageBuilder::GarageDoorStatusRequest(deviceId));
}

bool HouseAccess::SetGarageOpenCloseSwitch(const QString &deviceId, const QString &value)
{
    return SendCommand(MessageBuilder::OperateGarageDoor(deviceId, value));
}

bool HouseAccess::SetEvent(const QString &deviceId, const QString &value)
{
    return SendCommand(MessageBuilder::FireEvent(deviceId, value));
}

void HouseAccess::GetWebCamCommand(const QString &cameraKey, const QString &commandName)
{
    SendServerRequest(MessageBuilder::CameraCommandRequest(cameraKey, commandName));
}

void HouseAccess::GetWebCamCommandB64(const QString &cameraKey, const QString &commandName)
{
    SendServerRequest(MessageBuilder::CameraCommandBase64Request(cameraKey, commandName));
}

// While DManager is null the type is NoDefine, so an open/close request made before the first
// device list is still sent, with that type in it.
QString HouseAccess::listedType(const QString &deviceId) const
{
    const DeviceManager *devices = DManager();
    return devices ? devices->DeviceItemType(deviceId) : DeviceType::NoDefine;
}

} // namespace dalvo
