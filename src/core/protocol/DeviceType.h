/*
 * Lists the codes that say what kind of device a message concerns; MessageBuilder writes one as
 * the value of item 1 at the head of each message and each irrigation zone group. Because they are
 * text, "010" does not equal "10" here, unlike the ids that Item::Is compares as numbers.
 */
#pragma once

#include <QString>

namespace dalvo {

// Device type codes, held and compared as text.
class DeviceType final
{
public:
    DeviceType() = delete;

    static inline const QString Heartbeat = QStringLiteral("0");
    // SetSwitch sends this code and takes no type from its caller.
    static inline const QString SwitchZPoll = QStringLiteral("1");
    static inline const QString DimmerZPoll = QStringLiteral("2");
    static inline const QString SwitchZReal = QStringLiteral("3");
    static inline const QString DimmerZReal = QStringLiteral("4");
    static inline const QString OutletZPoll = QStringLiteral("5");
    static inline const QString OutletZReal = QStringLiteral("6");
    static inline const QString DigitalDimmerZReal = QStringLiteral("7");
    static inline const QString IrrigationSwitch = QStringLiteral("10");
    // Leads the four thermostat messages of MessageBuilder, whichever thermostat the id names.
    static inline const QString ThermostatRadio = QStringLiteral("101");
    static inline const QString System = QStringLiteral("102");
    static inline const QString ThermostatType2 = QStringLiteral("103");
    static inline const QString ThermostatType3 = QStringLiteral("104");
    static inline const QString ThermostatType4 = QStringLiteral("105");
    static inline const QString ThermostatType5 = QStringLiteral("106");
    static inline const QString OpenCloseSwitch = QStringLiteral("400");
    static inline const QString OpenCloseSwitchReal = QStringLiteral("401");
    static inline const QString OpenCloseDoor = QStringLiteral("402");
    static inline const QString GarageDoorSwitch = QStringLiteral("500");
    // Goes with the camera command field 10010, as 602 goes with 10012.
    static inline const QString MJPEGWebCam = QStringLiteral("600");
    static inline const QString BasicWebCam = QStringLiteral("601");
    // Camera commands asked for in Base64 form use this code.
    static inline const QString WebCamBase64 = QStringLiteral("602");
    static inline const QString NoDefine = QStringLiteral("6666");
    static inline const QString Event_Control = QStringLiteral("2000");
};

} // namespace dalvo
