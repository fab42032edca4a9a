#pragma once

#include "config/WeatherSettings.h"

#include <QNetworkAccessManager>

namespace dalvo {

// What every weather feed client of the process shares: the settings of the
// two services and the one network access manager.
class WeatherServices final
{
public:
    explicit WeatherServices(WeatherSettings settings);

    const WeatherSettings &settings() const { return m_settings; }
    QNetworkAccessManager &network() { return m_network; }

    // Whether requests may go out. When a setting is missing the first call
    // logs which, once for the whole process, and every call says no.
    bool ready();

private:
    const WeatherSettings m_settings;
    QNetworkAccessManager m_network;
    bool m_toldUnconfigured = false;
};

} // namespace dalvo
