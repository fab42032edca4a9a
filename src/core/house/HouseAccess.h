#pragma once

#include "house/RequestSink.h"

#include <QString>

namespace dalvo {

class DeviceManager;

// What screens, tiles and controls need of the house: its device list,
// whether it is the built-in demo house, and the requests to its server.
class HouseAccess : public RequestSink
{
public:
    // None before the first device list.
    virtual DeviceManager *DManager() const = 0;
    virtual bool IsDemoMode() const = 0;

    // The named requests, each built by MessageBuilder and handed to
    // SendServerRequest; the Set ones, which a press makes, to SendCommand,
    // whose answer they return.
    bool SetSwitchStatus(const QString &deviceId, const QString &value);
    bool SetDimmerStatus(const QString &deviceId, const QString &level);
    void GetDimmerSwitchStatus(const QString &deviceId, const QString &deviceType);
    void GetFiltreteThermostatStatus(const QString &thermostatId);
    // The two open/close requests carry the device's listed type.
    void GetGenericOpenCloseSwitchStatus(const QString &deviceId);
    bool SetGenericOpenCloseSwitch(const QString &deviceId, const QString &value);
    void GetGarageDoorOpenCloseSwitchStatus(const QString &deviceId);
    bool SetGarageOpenCloseSwitch(const QString &deviceId, const QString &value);
    bool SetEvent(const QString &deviceId, const QString &value);
    void GetWebCamCommand(const QString &cameraKey, const QString &commandName);
    void GetWebCamCommandB64(const QString &cameraKey, const QString &commandName);

private:
    QString listedType(const QString &deviceId) const;
};

} // namespace dalvo
