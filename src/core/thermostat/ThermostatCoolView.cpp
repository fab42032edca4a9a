/*
 * Configures the shared thermostat screen to offer Off and Cool, with the tall layout allowed. A
 * reported heat mode is still taken in but marks no choice here.
 */
#include "thermostat/ThermostatCoolView.h"

#include "thermostat/ThermostatModeType.h"

namespace dalvo {

ThermostatCoolView::ThermostatCoolView(HouseAccess &hub, StatusFeed &statuses, const QString &thermostatId,
                                       QObject *parent)
    : ThermostatScreen({.kind = Kind::ThermostatCool,
                        .logsParameter = false,
                        .stretchesBackRow = true,
                        .modeChoices = {ThermostatModeType::OFF, ThermostatModeType::COOL}},
                       hub, statuses, thermostatId, parent)
{
}

} // namespace dalvo
