/*
 * Configures the shared thermostat screen to offer Off and Heat, with the tall layout allowed. A
 * reported cool mode is still taken in but marks no choice here.
 */
#include "thermostat/ThermostatHeatView.h"

#include "thermostat/ThermostatModeType.h"

namespace dalvo {

ThermostatHeatView::ThermostatHeatView(HouseAccess &hub, StatusFeed &statuses, const QString &thermostatId,
                                       QObject *parent)
    : ThermostatScreen({.kind = Kind::ThermostatHeat,
                        .logsParameter = false,
                        .stretchesBackRow = true,
                        .modeChoices = {ThermostatModeType::OFF, ThermostatModeType::HEAT}},
                       hub, statuses, thermostatId, parent)
{
}

} // namespace dalvo
