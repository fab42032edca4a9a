#include "thermostat/ThermostatHeatView.h"

#include "thermostat/ThermostatModeType.h"

namespace dalvo {

ThermostatHeatView::ThermostatHeatView(MainView &hub, const QString &thermostatId, QObject *parent)
    : ThermostatScreen({.kind = Kind::ThermostatHeat,
                        .logsParameter = false,
                        .stretchesBackRow = true,
                        .modeChoices = {ThermostatModeType::OFF, ThermostatModeType::HEAT}},
                       hub, thermostatId, parent)
{
}

} // namespace dalvo
