/*
 * Keeps one thermostat's record up to date from two directions: Update overwrites the fields that
 * a status answer names, and the command methods build a message, hand it to the hub and note the
 * new value. Both write the same mode, fan and hold fields. TemperatureChange puts the noted mode
 * into its message, so an earlier status or mode change decides what a later set point carries.
 */
#include "thermostat/Thermostat.h"

#include "house/RequestSink.h"
#include "protocol/Item.h"
#include "protocol/MessageBuilder.h"
#include "protocol/RequestAction.h"
#include "protocol/Token.h"
#include "text/TextNumber.h"

namespace dalvo {

void Thermostat::Update(Token &items)
{
    // Items of other kinds are read and passed over. When a mode, fan, hold or temperature item
    // repeats, the last one wins.
    while (items.HasElements()) {
        const Item item(items.NextItem());
        const QString value = item.IdentificationValue();
        if (item.Is(RequestAction::ThermostatHoldChange)) {
            // Any text but "0" counts as hold, the empty text included.
            m_hold = value != QLatin1String("0");
        } else if (item.Is(RequestAction::Temperature)) {
            // Stored unfiltered, unlike the set points: not-a-number or 0 replaces an earlier
            // reading.
            m_temp = TextNumber::toReal(value);
        } else if (item.Is(RequestAction::ThermostatFanChange)) {
            m_fan = value;
        } else if (item.Is(RequestAction::ThermostatModeChange)) {
            m_thermostatMode = value;
        } else if (item.Is(RequestAction::HeatSetPoint)) {
            // A set point of 0 or below, or no number, means none was reported.
            const double setPoint = TextNumber::toReal(value);
            if (setPoint > 0)
                m_tHeat = setPoint;
        } else if (item.Is(RequestAction::CoolSetPoint)) {
            const double setPoint = TextNumber::toReal(value);
            if (setPoint > 0)
                m_tCool = setPoint;
        }
    }
}

QString Thermostat::ModeChange(const QString &mode, const QString &deviceId, RequestSink &hub)
{
    QString message = MessageBuilder::ThermostatMode(deviceId, mode);
    hub.SendCommand(message);
    m_thermostatMode = mode;
    return message;
}

QString Thermostat::FanModeChange(const QString &fanMode, const QString &deviceId, RequestSink &hub)
{
    QString message = MessageBuilder::ThermostatFanMode(deviceId, fanMode);
    hub.SendCommand(message);
    m_fan = fanMode;
    return message;
}

QString Thermostat::TemperatureChange(const QString &setPoint, bool hold, const QString &deviceId, RequestSink &hub)
{
    m_hold = hold;
    // An empty mode rather than a guessed one: "0" would switch the thermostat off.
    QString message = MessageBuilder::ThermostatTemperature(deviceId, setPoint, m_thermostatMode.value_or(QString()),
                                                            hold ? QStringLiteral("1") : QStringLiteral("0"));
    hub.SendCommand(message);
    return message;
}

} // namespace dalvo
