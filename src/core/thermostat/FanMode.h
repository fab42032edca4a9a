#pragma once

#include <QString>

namespace dalvo {

// Thermostat fan mode codes, held and compared as text. They are not the
// mode codes: the same names stand for other codes in ThermostatModeType.
class FanMode final
{
public:
    FanMode() = delete;

    static inline const QString AUTO = QStringLiteral("0");
    static inline const QString CIRCULATE = QStringLiteral("1");
    static inline const QString ON = QStringLiteral("2");
    static inline const QString OFF = QStringLiteral("3");
};

} // namespace dalvo
