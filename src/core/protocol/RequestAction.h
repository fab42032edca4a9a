/*
 * Supplies the ids that MessageBuilder writes on the left of "=", after the device type item. They
 * are text constants, while Item::Is compares such codes by number.
 */
#pragma once

#include <QString>

namespace dalvo {

// Request and field codes of the messages, held as text.
class RequestAction final
{
public:
    RequestAction() = delete;

    static inline const QString None = QStringLiteral("0");
    // Names the device in the messages built by deviceMessage and in ThermostatTemperature.
    static inline const QString DeviceIdentification = QStringLiteral("200000");
    static inline const QString StatusChangeG = QStringLiteral("30000");
    // Shared by switches, dimmers, doors, events and irrigation; the device type in front tells
    // them apart.
    static inline const QString StatusChange = QStringLiteral("10000");
    static inline const QString StatusRequest = QStringLiteral("10001");
    static inline const QString ThermostatFanChange = QStringLiteral("10003");
    // Sent alone by ThermostatMode, and together with temperature and hold by
    // ThermostatTemperature.
    static inline const QString ThermostatModeChange = QStringLiteral("10004");
    static inline const QString ThermostatHoldChange = QStringLiteral("10005");
    static inline const QString UserLogOn = QStringLiteral("10060");
    static inline const QString UserReLogOn = QStringLiteral("10061");
    static inline const QString UserLogOnB64 = QStringLiteral("10062");
    static inline const QString UserReLogOnB64 = QStringLiteral("10063");

    // Field ids that have no name of their own.
    static inline const QString Temperature = QStringLiteral("10002");
    static inline const QString HeatSetPoint = QStringLiteral("10006");
    static inline const QString CoolSetPoint = QStringLiteral("10007");
    static inline const QString CameraCommandName = QStringLiteral("10010");
    static inline const QString CameraCommandPlainValue = QStringLiteral("10011");
    static inline const QString CameraCommandBase64 = QStringLiteral("10012");
    // One zero shorter than DeviceIdentification; mixing them up sends the id in the other field.
    static inline const QString IrrigationIdentification = QStringLiteral("20000");
};

} // namespace dalvo
