#include "house/HouseAccess.h"

#include "devices/DeviceManager.h"
#include "protocol/DeviceType.h"
#include "protocol/MessageBuilder.h"

namespace dalvo {

void HouseAccess::SetSwitchStatus(const QString &deviceId, const QString &value)
{
    SendCommand(MessageBuilder::SetSwitch(deviceId, value));
}

void HouseAccess::SetDimmerStatus(const QString &deviceId, const QString &level)
{
    SendCommand(MessageBuilder::SetDimmer(deviceId, level));
}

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

void HouseAccess::SetGenericOpenCloseSwitch(const QString &deviceId, const QString &value)
{
    SendCommand(MessageBuilder::SetOpenClose(listedType(deviceId), deviceId, value));
}

void HouseAccess::GetGarageDoorOpenCloseSwitchStatus(const QString &deviceId)
{
    SendServerRequest(MessageBuilder::GarageDoorStatusRequest(deviceId));
}

void HouseAccess::SetGarageOpenCloseSwitch(const QString &deviceId, const QString &value)
{
    SendCommand(MessageBuilder::OperateGarageDoor(deviceId, value));
}

void HouseAccess::SetEvent(const QString &deviceId, const QString &value)
{
    SendCommand(MessageBuilder::FireEvent(deviceId, value));
}

void HouseAccess::GetWebCamCommand(const QString &cameraKey, const QString &commandName)
{
    SendServerRequest(MessageBuilder::CameraCommandRequest(cameraKey, commandName));
}

void HouseAccess::GetWebCamCommandB64(const QString &cameraKey, const QString &commandName)
{
    SendServerRequest(MessageBuilder::CameraCommandBase64Request(cameraKey, commandName));
}

QString HouseAccess::listedType(const QString &deviceId) const
{
    const DeviceManager *devices = DManager();
    return devices ? devices->DeviceItemType(deviceId) : DeviceType::NoDefine;
}

} // namespace dalvo
