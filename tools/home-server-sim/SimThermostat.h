#pragma once

#include <QString>

#include <optional>

namespace dalvo::sim {

// One thermostat of the house. The room temperature follows the set point
// that the mode selects, one step at a time.
class SimThermostat final
{
public:
    SimThermostat(const QString &id, const QString &type);

    double temperature() const { return m_temperature; }

    void setMode(const QString &mode) { m_mode = mode; }
    void setFan(const QString &fan) { m_fan = fan; }
    void setHold(bool hold) { m_hold = hold; }
    // The cooling set point in cooling mode, the heating set point otherwise.
    void setSetPoint(double setPoint);

    // Moves the room temperature by at most `step`; false when it did not move.
    bool drift(double step);
    // The thermostat status answer, without the end marker.
    QString status() const;

private:
    std::optional<double> target() const;

    QString m_id;
    QString m_mode;
    QString m_fan = QStringLiteral("0");
    bool m_hold = false;
    double m_temperature;
    double m_heatSetPoint;
    double m_coolSetPoint;
};

} // namespace dalvo::sim
