/*
 * Models one thermostat and the room around it. The mode selects a goal temperature, each drift
 * step moves the room towards it, and the status answer lists the present values as comma-joined
 * items. Mode and fan are kept as the text they were set with and go into the answer unchanged.
 */
#include "SimThermostat.h"

#include "WireItem.h"
#include "protocol/DeviceType.h"
#include "protocol/RequestAction.h"

#include <QStringList>

#include <algorithm>

namespace dalvo::sim {

namespace {

// A mode that is none of these three is treated as automatic by target().
const QString Off = QStringLiteral("0");
const QString Heat = QStringLiteral("1");
const QString Cool = QStringLiteral("2");

} // namespace

// Each kind starts at rest at its set point, in degrees Fahrenheit as the
// home server's thermostats report them.
SimThermostat::SimThermostat(const QString &id, const QString &type)
    : m_id(id)
{
    if (type == DeviceType::ThermostatType2) {
        m_mode = Cool;
        m_temperature = 55;
        m_heatSetPoint = 45;
        m_coolSetPoint = 55;
    } else if (type == DeviceType::ThermostatType3) {
        m_mode = Heat;
        m_temperature = 66;
        m_heatSetPoint = 66;
        m_coolSetPoint = 80;
    } else {
        m_mode = Heat;
        m_temperature = 70;
        m_heatSetPoint = 70;
        m_coolSetPoint = 76;
    }
}

void SimThermostat::setSetPoint(double setPoint)
{
    (m_mode == Cool ? m_coolSetPoint : m_heatSetPoint) = setPoint;
}

// No value means that drift() leaves the room alone. In automatic mode with set points 66 and 80,
// a room at 60 aims for 66, one at 85 for 80, and one at 70 stays. The std::max keeps the clamp
// bounds in order when the cooling set point is below the heating one.
std::optional<double> SimThermostat::target() const
{
    if (m_mode == Heat)
        return m_heatSetPoint;
    if (m_mode == Cool)
        return m_coolSetPoint;
    if (m_mode == Off)
        return std::nullopt;
    // Automatic and on: keep the room between the two set points.
    return std::clamp(m_temperature, m_heatSetPoint, std::max(m_heatSetPoint, m_coolSetPoint));
}

bool SimThermostat::drift(double step)
{
    const std::optional<double> goal = target();
    if (!goal || *goal == m_temperature)
        return false;
    // The last step is cut short at the goal: from 69.5 with a step of 1 and a goal of 70 the room
    // lands on exactly 70, so the equality test above ends the drift.
    m_temperature
        = *goal > m_temperature ? std::min(*goal, m_temperature + step) : std::max(*goal, m_temperature - step);
    return true;
}

QString SimThermostat::status() const
{
    return QStringList {
        item(QStringLiteral("1"), DeviceType::ThermostatRadio),
        item(RequestAction::DeviceIdentification, m_id),
        item(RequestAction::StatusRequest, QStringLiteral("1")),
        item(RequestAction::Temperature, QString::number(m_temperature)),
        item(RequestAction::ThermostatFanChange, m_fan),
        item(RequestAction::ThermostatModeChange, m_mode),
        item(RequestAction::ThermostatHoldChange, m_hold ? QStringLiteral("1") : QStringLiteral("0")),
        item(RequestAction::HeatSetPoint, QString::number(m_heatSetPoint)),
        item(RequestAction::CoolSetPoint, QString::number(m_coolSetPoint)),
    }
        .join(u',');
}

} // namespace dalvo::sim
