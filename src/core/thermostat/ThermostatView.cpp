/*
 * Configures the shared thermostat screen to offer Off, Cool and Heat. Unlike the one-mode screens
 * it logs the thermostat id on opening and never takes the tall layout.
 */
#include "thermostat/ThermostatView.h"

#include "thermostat/ThermostatModeType.h"

namespace dalvo {

ThermostatView::ThermostatView(HouseAccess &hub, StatusFeed &statuses, const QString &thermostatId, QObject *parent)
    : ThermostatScreen({.kind = Kind::Thermostat,
                        .logsParameter = true,
                        .stretchesBackRow = false,
                        .modeChoices = {ThermostatModeType::OFF, ThermostatModeType::COOL, ThermostatModeType::HEAT}},
                       hub, statuses, thermostatId, parent)
{
}

} // namespace dalvo
