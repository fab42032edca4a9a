#pragma once

#include "screens/Screen.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace dalvo {

class WeatherFeedClient;

// The forecast screen: the current conditions with their picture and a line
// for each of the first five forecast days, fetched once when it opens.
class WeatherForecastView final : public Screen
{
    Q_OBJECT
    Q_PROPERTY(QString zipCode READ zipCode CONSTANT)
    // CC: the current conditions line; empty until they arrive, or saying
    // that the weather is not configured.
    Q_PROPERTY(QString currentConditions READ currentConditions NOTIFY currentConditionsChanged)
    // WeatherImage: the condition picture; empty while there is none to load.
    Q_PROPERTY(QUrl pictureUrl READ pictureUrl NOTIFY pictureUrlChanged)
    // F1 to F5, empty until the forecast arrives.
    Q_PROPERTY(QStringList forecastLines READ forecastLines NOTIFY forecastLinesChanged)
    // Whether the weather services are set up, so that weather can come at all.
    Q_PROPERTY(bool configured READ configured CONSTANT)
public:
    static constexpr int DayCount = 5;

    // Fetches the weather for the postal code at once.
    WeatherForecastView(std::unique_ptr<WeatherFeedClient> client, const QString &zipCode, QObject *parent = nullptr);
    ~WeatherForecastView() override;

    Kind kind() const override { return Kind::WeatherForecast; }

    QString zipCode() const { return m_zipCode; }
    QString currentConditions() const { return m_currentConditions; }
    QUrl pictureUrl() const { return m_pictureUrl; }
    QStringList forecastLines() const { return m_forecastLines; }
    bool configured() const;

    // Starts a fetch for zipCode.
    void RefreshWeather();
    // The line of forecast day `index` (0 to 4): the day's name, its
    // description, then on a line of its own, after a carriage return and two
    // tabs, its high and low. Throws WeatherError for a day the feed did not
    // give.
    QString MakeDayForecast(int index) const;

signals:
    void currentConditionsChanged();
    void pictureUrlChanged();
    void forecastLinesChanged();

private:
    void showCurrentConditions();
    void showPicture();
    void showForecast();

    std::unique_ptr<WeatherFeedClient> m_client;
    const QString m_zipCode;
    QString m_currentConditions;
    QUrl m_pictureUrl;
    QStringList m_forecastLines;
};

} // namespace dalvo
