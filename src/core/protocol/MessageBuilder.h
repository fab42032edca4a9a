#pragma once

#include <QString>
#include <QStringList>

namespace dalvo {

// Every message the client sends, as text ending in the end marker "^".
// Values are joined as they are: the protocol has no escaping.
class MessageBuilder final
{
public:
    MessageBuilder() = delete;

    static constexpr int IrrigationZoneCount = 9;

    // The camera command names, in the order the client asks for them.
    static const QStringList &CameraCommandNames();

    static QString LogOn(const QString &answer);
    static QString ReLogOn(const QString &answer);
    static QString SetSwitch(const QString &deviceId, const QString &value);
    static QString SetDimmer(const QString &deviceId, const QString &level);
    static QString StatusRequest(const QString &deviceType, const QString &deviceId);
    static QString ThermostatStatusRequest(const QString &thermostatId);
    static QString GarageDoorStatusRequest(const QString &deviceId);
    static QString SetOpenClose(const QString &deviceType, const QString &deviceId, const QString &value);
    static QString OperateGarageDoor(const QString &deviceId, const QString &value);
    static QString FireEvent(const QString &deviceId, const QString &value);
    static QString CameraCommandBase64Request(const QString &cameraKey, const QString &commandName);
    static QString CameraCommandRequest(const QString &cameraKey, const QString &commandName);
    static QString ThermostatMode(const QString &thermostatId, const QString &mode);
    static QString ThermostatFanMode(const QString &thermostatId, const QString &fanMode);
    static QString ThermostatTemperature(const QString &thermostatId, const QString &temperature, const QString &mode,
                                         const QString &hold);

    // The irrigation messages address zones 1 to 9; a missing or empty id
    // is sent empty where the message always carries nine groups.
    static QString IrrigationStatusRequest(const QStringList &zoneIds);
    // Zone 1's group always goes; zones 2 to 9 only when their id is set.
    static QString IrrigationRunAll(const QStringList &zoneIds, const QStringList &runTimes);
    static QString IrrigationRunZone(const QString &zoneId, const QString &runTime);
    static QString IrrigationStopAll(const QStringList &zoneIds);
};

} // namespace dalvo
