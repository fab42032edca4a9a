/*
 * Drives the weather strip from one feed client and one timer. RefreshWeather and each timer tick
 * start a fetch; the client answers with up to three signals, and the slot for each copies its
 * part of the client's record into the strip's fields. Every change of those fields is announced
 * through the one signal displayChanged.
 */
#include "weather/Weather.h"

#include "log/Logger.h"
#include "text/TextNumber.h"
#include "time/Clock.h"
#include "weather/WeatherFeedClient.h"
#include "weather/WeatherPicture.h"

namespace dalvo {

Weather::Weather(std::unique_ptr<WeatherFeedClient> client, Clock &clock, std::function<QString()> zipCode,
                 QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_zipCode(std::move(zipCode))
    , m_updateTimer(clock.createTimer())
{
    connect(m_client.get(), &WeatherFeedClient::currentConditionsParsed, this, &Weather::showCurrentConditions);
    connect(m_client.get(), &WeatherFeedClient::pictureParsed, this, &Weather::showPicture);
    connect(m_client.get(), &WeatherFeedClient::forecastParsed, this, &Weather::showTrailer);
    // The postal code is asked for anew at each tick, so a changed code counts from the next fetch
    // on. A tick leaves the visibility flags alone.
    connect(m_updateTimer.get(), &Timer::timeout, this, [this] {
        m_client->GetWoeid(m_zipCode());
        Logger::Log(QStringLiteral("Timer pop refreshing weather details"));
    });
}

// Defined here because the header only forward-declares the client and timer types, which
// unique_ptr must know in full to delete them.
Weather::~Weather() = default;

QString Weather::trailer() const
{
    return QStringLiteral("°F");
}

bool Weather::configured() const
{
    return m_client->configured();
}

void Weather::Clear()
{
    m_temperature.clear();
    m_trailerVisible = false;
    m_pictureVisible = false;
    emit displayChanged();
}

void Weather::RefreshWeather()
{
    // Shown before the fetch, so values of an earlier answer are visible while the new one is on
    // its way.
    m_trailerVisible = true;
    m_pictureVisible = true;
    emit displayChanged();
    m_updateTimer->stop();
    m_updateTimer->start(delay);
    m_client->GetWoeid(m_zipCode());
}

void Weather::Show(bool visible)
{
    m_temperatureVisible = visible;
    m_trailerVisible = visible;
    m_pictureVisible = visible;
    emit displayChanged();
}

void Weather::tap()
{
    emit forecastRequested(m_zipCode());
}

void Weather::showCurrentConditions()
{
    // The record can be read unchecked: the client creates it before the parse that emits this
    // signal.
    m_temperature = TextNumber::toShortestText(m_client->weather()->current.temperature);
    emit displayChanged();
}

void Weather::showPicture()
{
    const CurrentConditions &current = m_client->weather()->current;
    m_pictureUrl = WeatherPicture::toLoad(current.imageURL.value_or(QString()));
    m_condition = current.description.value_or(QString());
    emit displayChanged();
}

void Weather::showTrailer()
{
    m_trailerVisible = true;
    emit displayChanged();
}

} // namespace dalvo
