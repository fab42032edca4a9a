/*
 * Fills the forecast screen from its own feed client. The constructor connects the client's three
 * signals and then starts the fetch; each slot turns one part of the client's record into text or
 * an address and emits the matching change signal. MakeDayForecast builds a day's line from that
 * record, and showForecast collects the lines.
 */
#include "weather/WeatherForecastView.h"

#include "log/Logger.h"
#include "text/TextNumber.h"
#include "weather/WeatherError.h"
#include "weather/WeatherFeedClient.h"
#include "weather/WeatherPicture.h"

namespace dalvo {

WeatherForecastView::WeatherForecastView(std::unique_ptr<WeatherFeedClient> client, const QString &zipCode,
                                         QObject *parent)
    : Screen(parent)
    , m_client(std::move(client))
    , m_zipCode(zipCode)
    , m_forecastLines(DayCount)
{
    // Without configured services no answer comes to replace this text.
    if (!m_client->configured())
        m_currentConditions = tr("The weather is not configured.");
    connect(m_client.get(), &WeatherFeedClient::currentConditionsParsed, this,
            &WeatherForecastView::showCurrentConditions);
    connect(m_client.get(), &WeatherFeedClient::pictureParsed, this, &WeatherForecastView::showPicture);
    connect(m_client.get(), &WeatherFeedClient::forecastParsed, this, &WeatherForecastView::showForecast);
    RefreshWeather();
}

WeatherForecastView::~WeatherForecastView() = default;

bool WeatherForecastView::configured() const
{
    return m_client->configured();
}

void WeatherForecastView::RefreshWeather()
{
    m_client->GetWoeid(m_zipCode);
}

QString WeatherForecastView::MakeDayForecast(int index) const
{
    // Before the first parse there is no record, and an empty list stands in, so every index is
    // refused. The conditional yields a temporary list, which the const reference keeps alive to
    // the end of the method.
    const auto &forecast = m_client->weather() ? m_client->weather()->forecast : QList<ForecastConditions>();
    if (index < 0 || index >= forecast.size())
        throw WeatherError(QStringLiteral("The feed has no forecast day %1").arg(index + 1));
    const ForecastConditions &day = forecast.at(index);
    // For "Wed", "Sunny", high 50 and low 36 the first part reads "Wed - Sunny. " after six
    // spaces, the second "High 50 Low 36". The name is blank if the client parses with
    // DayNames::Left.
    return QStringLiteral("      ") + day.dateStr.value_or(QString()) + QStringLiteral(" - ")
        + day.description.value_or(QString()) + QStringLiteral(". \r\t\tHigh ") + TextNumber::toShortestText(day.high)
        + QStringLiteral(" Low ") + TextNumber::toShortestText(day.low);
}

void WeatherForecastView::showCurrentConditions()
{
    const CurrentConditions &current = m_client->weather()->current;
    // The feed's own unit is not consulted: the line always says F.
    m_currentConditions = current.description.value_or(QString()) + QStringLiteral(", ")
        + TextNumber::toShortestText(current.temperature) + QStringLiteral(" F ");
    emit currentConditionsChanged();
}

void WeatherForecastView::showPicture()
{
    m_pictureUrl = WeatherPicture::toLoad(m_client->weather()->current.imageURL.value_or(QString()));
    emit pictureUrlChanged();
}

void WeatherForecastView::showForecast()
{
    try {
        for (int index = 0; index < DayCount; ++index)
            m_forecastLines[index] = MakeDayForecast(index);
    } catch (const WeatherError &error) {
        Logger::Log(QStringLiteral("<Error> ") + error.message());
    }
    emit forecastLinesChanged();
}

} // namespace dalvo
