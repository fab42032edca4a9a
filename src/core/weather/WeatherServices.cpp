#include "weather/WeatherServices.h"

#include "log/Logger.h"

#include <QLocale>

namespace dalvo {

WeatherServices::WeatherServices(WeatherSettings settings)
    : m_settings(std::move(settings))
{
}

bool WeatherServices::ready()
{
    if (m_settings.complete())
        return true;
    if (!m_toldUnconfigured) {
        m_toldUnconfigured = true;
        Logger::Log(QStringLiteral("The weather is not configured: set %1 ([weather] in deployment.conf, or "
                                   "--weather-lookup-url, --weather-feed-url and --weather-key)")
                        .arg(QLocale::c().createSeparatedList(m_settings.missing())));
    }
    return false;
}

} // namespace dalvo
