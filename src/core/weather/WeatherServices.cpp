/*
 * Answers whether weather requests may go out, and turns the settings that are missing into a
 * single log sentence.
 */
#include "weather/WeatherServices.h"

#include "log/Logger.h"

#include <QStringList>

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
        // takeLast() needs a non-empty list, so missing() must name something whenever complete()
        // is false. Three names read "A, B and C", one just "A".
        QStringList missing = m_settings.missing();
        const QString last = missing.takeLast();
        Logger::Log(
            QStringLiteral("The weather is not configured: set %1 ([weather] in deployment.conf, or "
                           "--weather-lookup-url, --weather-feed-url and --weather-key)")
                .arg(missing.isEmpty() ? last : missing.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last));
    }
    return false;
}

} // namespace dalvo
