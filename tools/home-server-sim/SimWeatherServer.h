#pragma once

#include "SimHttpServer.h"
#include "SimWeather.h"
#include "config/WeatherSettings.h"

namespace dalvo::sim {

// The simulated weather services on a loopback port of their own, and the
// settings that point a client at them.
class SimWeatherServer final
{
public:
    SimWeatherServer(Clock &clock, QString zipCode, QString applicationKey = SimWeather::randomKey());

    // Port 0 picks a free port.
    bool listen(quint16 port) { return m_server.listen(port); }
    QString errorString() const { return m_server.errorString(); }
    // "http://127.0.0.1:PORT"
    QString origin() const;
    // The client's [weather] settings; they hold the application key.
    WeatherSettings clientSettings() const;

private:
    SimWeather m_weather;
    SimHttpServer m_server;
};

} // namespace dalvo::sim
