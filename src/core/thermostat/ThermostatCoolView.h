#pragma once

#include "thermostat/ThermostatScreen.h"

namespace dalvo {

// The screen of a thermostat that can only cool.
class ThermostatCoolView final : public ThermostatScreen
{
    Q_OBJECT
public:
    ThermostatCoolView(HouseAccess &hub, StatusFeed &statuses, const QString &thermostatId, QObject *parent = nullptr);
};

} // namespace dalvo
