#pragma once

#include "devices/LocationPageDetails.h"

#include <QString>

namespace dalvo {

// The screens a tile or a control opens over the home screen.
class Navigator
{
public:
    virtual ~Navigator() = default;

    virtual void NavigatorLocationView(const LocationPageDetails &details) = 0;
    virtual void NavigatorThermostatView(const QString &thermostatId) = 0;
    virtual void NavigatorThermostatCoolView(const QString &thermostatId) = 0;
    virtual void NavigatorThermostatHeatView(const QString &thermostatId) = 0;
    virtual void NavigatorWeatherForecastView(const QString &zipCode) = 0;
    // The full-screen view of a camera device.
    virtual void NavigatorFullVideoView(const QString &deviceId) = 0;
};

} // namespace dalvo
