#include "thermostat/ThermostatView.h"

#include "thermostat/ThermostatModeType.h"

namespace dalvo {

ThermostatView::ThermostatView(MainView &hub, const QString &thermostatId, QObject *parent)
    : ThermostatScreen({.kind = Kind::Thermostat,
                        .logsParameter = true,
                        .stretchesBackRow = false,
                        .modeChoices = {ThermostatModeType::OFF, ThermostatModeType::COOL, ThermostatModeType::HEAT}},
                       hub, thermostatId, parent)
{
}

} // namespace dalvo
