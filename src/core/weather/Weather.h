#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace dalvo {

class Clock;
class Timer;
class WeatherFeedClient;

// The weather strip of the home screen: the current temperature, a trailer
// after it and the condition picture for the house's postal code, fetched
// again every four minutes once the hub first asks for it.
class Weather final : public QObject
{
    Q_OBJECT
    // TempHeader: the current temperature.
    Q_PROPERTY(QString temperature READ temperature NOTIFY displayChanged)
    Q_PROPERTY(bool temperatureVisible READ temperatureVisible NOTIFY displayChanged)
    // TempHeaderTrailer, after the temperature.
    Q_PROPERTY(QString trailer READ trailer CONSTANT)
    Q_PROPERTY(bool trailerVisible READ trailerVisible NOTIFY displayChanged)
    // WeatherImage: the condition picture; empty while there is none to load.
    Q_PROPERTY(QUrl pictureUrl READ pictureUrl NOTIFY displayChanged)
    Q_PROPERTY(bool pictureVisible READ pictureVisible NOTIFY displayChanged)
    // The condition the picture shows, in words, for those who cannot see it.
    Q_PROPERTY(QString condition READ condition NOTIFY displayChanged)
    // Whether the weather services are set up, so that weather can come at all.
    Q_PROPERTY(bool configured READ configured CONSTANT)
public:
    static constexpr int delay = 240000;

    // `zipCode` gives the postal code every fetch asks for.
    Weather(std::unique_ptr<WeatherFeedClient> client, Clock &clock, std::function<QString()> zipCode,
            QObject *parent = nullptr);
    ~Weather() override;

    QString temperature() const { return m_temperature; }
    bool temperatureVisible() const { return m_temperatureVisible; }
    QString trailer() const;
    bool trailerVisible() const { return m_trailerVisible; }
    QUrl pictureUrl() const { return m_pictureUrl; }
    bool pictureVisible() const { return m_pictureVisible; }
    QString condition() const { return m_condition; }
    bool configured() const;

    // Empties the temperature and hides the trailer and the picture; the
    // refresh timer goes on.
    Q_INVOKABLE void Clear();
    // Shows the trailer and the picture, fetches at once and restarts the
    // timer, so that the next tick comes a full period later.
    Q_INVOKABLE void RefreshWeather();
    // Shows or hides all three.
    Q_INVOKABLE void Show(bool visible);
    // A tap anywhere on the strip, also while it is empty.
    Q_INVOKABLE void tap();

signals:
    void displayChanged();
    // The forecast screen should open for this postal code.
    void forecastRequested(const QString &zipCode);

private:
    void showCurrentConditions();
    void showPicture();
    void showTrailer();

    std::unique_ptr<WeatherFeedClient> m_client;
    std::function<QString()> m_zipCode;
    std::unique_ptr<Timer> m_updateTimer;
    QString m_temperature;
    bool m_temperatureVisible = true;
    // Until the first refresh the strip shows nothing, as after Clear.
    bool m_trailerVisible = false;
    QUrl m_pictureUrl;
    bool m_pictureVisible = false;
    QString m_condition;
};

} // namespace dalvo
