#pragma once

#include "thermostat/ThermostatScreen.h"

namespace dalvo {

// The screen of a thermostat that can heat and cool.
class ThermostatView final : public ThermostatScreen
{
    Q_OBJECT
public:
    ThermostatView(HouseAccess &hub, StatusFeed &statuses, const QString &thermostatId, QObject *parent = nullptr);
};

} // namespace dalvo
