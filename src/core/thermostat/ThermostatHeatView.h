#pragma once

#include "thermostat/ThermostatScreen.h"

namespace dalvo {

// The screen of a thermostat that can only heat.
class ThermostatHeatView final : public ThermostatScreen
{
    Q_OBJECT
public:
    ThermostatHeatView(HouseAccess &hub, StatusFeed &statuses, const QString &thermostatId, QObject *parent = nullptr);
};

} // namespace dalvo
