/*
 * Hands each HTTP request to m_weather for its answer and builds the client's settings from the
 * port the server reports, so listen() has to come before origin() and clientSettings().
 */
#include "SimWeatherServer.h"

namespace dalvo::sim {

// The handler captures this, so the object must stay where it was built.
SimWeatherServer::SimWeatherServer(Clock &clock, QString zipCode, QString applicationKey)
    : m_weather(clock, std::move(zipCode), std::move(applicationKey))
    , m_server([this](const SimHttpRequest &request) { return m_weather.answer(request); })
{
}

QString SimWeatherServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port());
}

WeatherSettings SimWeatherServer::clientSettings() const
{
    return {SimWeather::placeLookupUrl(origin()), SimWeather::feedUrl(origin()), m_weather.applicationKey()};
}

} // namespace dalvo::sim
