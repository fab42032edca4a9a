#include "thermostat/ThermostatCoolView.h"

#include "thermostat/ThermostatModeType.h"

namespace dalvo {

ThermostatCoolView::ThermostatCoolView(MainView &hub, const QString &thermostatId, QObject *parent)
    : ThermostatScreen({.kind = Kind::ThermostatCool,
                        .logsParameter = false,
                        .stretchesBackRow = true,
                        .modeChoices = {ThermostatModeType::OFF, ThermostatModeType::COOL}},
                       hub, thermostatId, parent)
{
}

} // namespace dalvo
