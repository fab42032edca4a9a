/*
 * Builds the client's messages from "id=value" items joined by "," and closed by "^". Each one
 * starts with item 1, the device type, followed by items whose ids come from RequestAction. Most
 * go through deviceMessage, which adds a device id and one field; the logon messages carry no
 * device id, and the irrigation messages for several zones chain whole groups before a single end
 * marker. The functions return text and send nothing themselves.
 */
#include "protocol/MessageBuilder.h"

#include "protocol/DeviceType.h"
#include "protocol/RequestAction.h"

namespace dalvo {

namespace {

const QString End = QStringLiteral("^");

QString item(const QString &id, const QString &value)
{
    return id + u'=' + value;
}

QString leading(const QString &deviceType)
{
    return item(QStringLiteral("1"), deviceType);
}

QString message(const QStringList &items)
{
    return items.join(u',') + End;
}

// SetSwitch("12", "1") comes out as "1=1,200000=12,10000=1^": the type, the device, then the
// field.
QString deviceMessage(const QString &deviceType, const QString &deviceId, const QString &field, const QString &value)
{
    return message({leading(deviceType), item(RequestAction::DeviceIdentification, deviceId), item(field, value)});
}

// Gives empty text past the end, so a list shorter than nine zones needs no padding by the caller.
QString entry(const QStringList &list, int index)
{
    return index < list.size() ? list.at(index) : QString();
}

// One zone's part, without the end marker, since several may share a message: id 5 with run time
// 15 gives "1=10,20000=5,10000=15".
QString zoneGroup(const QString &id, const QString &field, const QString &value)
{
    return leading(DeviceType::IrrigationSwitch) + u',' + item(RequestAction::IrrigationIdentification, id) + u','
        + item(field, value);
}

// Writes nine groups whatever the list's length; ids beyond the ninth are ignored. With only "5"
// given, the first group holds "20000=5" and the other eight an empty "20000=".
QString allZones(const QStringList &zoneIds, const QString &field, const QString &value)
{
    QStringList groups;
    for (int zone = 0; zone < MessageBuilder::IrrigationZoneCount; ++zone)
        groups << zoneGroup(entry(zoneIds, zone), field, value);
    return message(groups);
}

} // namespace

const QStringList &MessageBuilder::CameraCommandNames()
{
    static const QStringList names {
        QStringLiteral("H"),
        QStringLiteral("W"),
        QStringLiteral("PanUpStart"),
        QStringLiteral("PanUpStop"),
        QStringLiteral("PanDownStart"),
        QStringLiteral("PanDownStop"),
        QStringLiteral("PanRightStart"),
        QStringLiteral("PanRightStop"),
        QStringLiteral("PanLeftStart"),
        QStringLiteral("PanLeftStop"),
        QStringLiteral("URL"),
        QStringLiteral("URLF"),
        QStringLiteral("SnapShot"),
        QStringLiteral("SingleClick"),
        QStringLiteral("WebAuthNeeded"),
        QStringLiteral("PanPassword"),
        QStringLiteral("PanUser"),
    };
    return names;
}

// The answer goes in as given, with no encoding here: "abc" yields "1=102,10062=abc^".
QString MessageBuilder::LogOn(const QString &answer)
{
    return message({leading(DeviceType::System), item(RequestAction::UserLogOnB64, answer)});
}

QString MessageBuilder::ReLogOn(const QString &answer)
{
    return message({leading(DeviceType::System), item(RequestAction::UserReLogOnB64, answer)});
}

QString MessageBuilder::SetSwitch(const QString &deviceId, const QString &value)
{
    return deviceMessage(DeviceType::SwitchZPoll, deviceId, RequestAction::StatusChange, value);
}

QString MessageBuilder::SetDimmer(const QString &deviceId, const QString &level)
{
    return deviceMessage(DeviceType::DimmerZPoll, deviceId, RequestAction::StatusChange, level);
}

// The value is the fixed text "2"; device 7 of type 500 gives "1=500,200000=7,10001=2^".
// IrrigationStatusRequest asks with "S" instead.
QString MessageBuilder::StatusRequest(const QString &deviceType, const QString &deviceId)
{
    return deviceMessage(deviceType, deviceId, RequestAction::StatusRequest, QStringLiteral("2"));
}

QString MessageBuilder::ThermostatStatusRequest(const QString &thermostatId)
{
    return StatusRequest(DeviceType::ThermostatRadio, thermostatId);
}

QString MessageBuilder::GarageDoorStatusRequest(const QString &deviceId)
{
    return StatusRequest(DeviceType::GarageDoorSwitch, deviceId);
}

QString MessageBuilder::SetOpenClose(const QString &deviceType, const QString &deviceId, const QString &value)
{
    return deviceMessage(deviceType, deviceId, RequestAction::StatusChange, value);
}

QString MessageBuilder::OperateGarageDoor(const QString &deviceId, const QString &value)
{
    return deviceMessage(DeviceType::GarageDoorSwitch, deviceId, RequestAction::StatusChange, value);
}

QString MessageBuilder::FireEvent(const QString &deviceId, const QString &value)
{
    return deviceMessage(DeviceType::Event_Control, deviceId, RequestAction::StatusChange, value);
}

// Type and field change together: 602 with 10012 here, 600 with 10010 in CameraCommandRequest.
QString MessageBuilder::CameraCommandBase64Request(const QString &cameraKey, const QString &commandName)
{
    return deviceMessage(DeviceType::WebCamBase64, cameraKey, RequestAction::CameraCommandBase64, commandName);
}

QString MessageBuilder::CameraCommandRequest(const QString &cameraKey, const QString &commandName)
{
    return deviceMessage(DeviceType::MJPEGWebCam, cameraKey, RequestAction::CameraCommandName, commandName);
}

QString MessageBuilder::ThermostatMode(const QString &thermostatId, const QString &mode)
{
    return deviceMessage(DeviceType::ThermostatRadio, thermostatId, RequestAction::ThermostatModeChange, mode);
}

QString MessageBuilder::ThermostatFanMode(const QString &thermostatId, const QString &fanMode)
{
    return deviceMessage(DeviceType::ThermostatRadio, thermostatId, RequestAction::ThermostatFanChange, fanMode);
}

// Sets three fields in one message, in the order temperature, mode, hold: "3", "70", "1" and "0"
// give "1=101,200000=3,10002=70,10004=1,10005=0^".
QString MessageBuilder::ThermostatTemperature(const QString &thermostatId, const QString &temperature,
                                              const QString &mode, const QString &hold)
{
    return message({leading(DeviceType::ThermostatRadio), item(RequestAction::DeviceIdentification, thermostatId),
                    item(RequestAction::Temperature, temperature), item(RequestAction::ThermostatModeChange, mode),
                    item(RequestAction::ThermostatHoldChange, hold)});
}

QString MessageBuilder::IrrigationStatusRequest(const QStringList &zoneIds)
{
    return allZones(zoneIds, RequestAction::StatusRequest, QStringLiteral("S"));
}

QString MessageBuilder::IrrigationRunAll(const QStringList &zoneIds, const QStringList &runTimes)
{
    QStringList groups;
    for (int zone = 0; zone < IrrigationZoneCount; ++zone) {
        const QString id = entry(zoneIds, zone);
        // Run times are matched by zone, not by group sent: ids "5", "", "7" with times "10",
        // "20", "30" give two groups, with times 10 and 30. Zone 1 goes even without an id, so the
        // message has at least one group.
        if (zone == 0 || !id.isEmpty())
            groups << zoneGroup(id, RequestAction::StatusChange, entry(runTimes, zone));
    }
    return message(groups);
}

// The id travels in field 200000 here, while the grouped irrigation messages put it in 20000.
QString MessageBuilder::IrrigationRunZone(const QString &zoneId, const QString &runTime)
{
    return deviceMessage(DeviceType::IrrigationSwitch, zoneId, RequestAction::StatusChange, runTime);
}

// Zones without an id get their "0" too, unlike in IrrigationRunAll, which skips them from zone 2
// on.
QString MessageBuilder::IrrigationStopAll(const QStringList &zoneIds)
{
    return allZones(zoneIds, RequestAction::StatusChange, QStringLiteral("0"));
}

} // namespace dalvo
