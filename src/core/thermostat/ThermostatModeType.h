#pragma once

#include <QString>

namespace dalvo {

// Thermostat operating mode codes, held and compared as text. They are not
// the fan codes: the same names stand for other codes in FanMode.
class ThermostatModeType final
{
public:
    ThermostatModeType() = delete;

    static inline const QString OFF = QStringLiteral("0");
    static inline const QString HEAT = QStringLiteral("1");
    static inline const QString COOL = QStringLiteral("2");
    static inline const QString AUTO = QStringLiteral("3");
    static inline const QString ON = QStringLiteral("4");
};

} // namespace dalvo
