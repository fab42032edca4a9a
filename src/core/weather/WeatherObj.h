#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <limits>
#include <optional>

namespace dalvo {

// The records of one parsed weather answer. A number never set is NaN, a text
// never set is none, a time is an instant or invalid.
inline constexpr double WeatherUnset = std::numeric_limits<double>::quiet_NaN();

struct WLocation
{
    std::optional<QString> city, region, country;
    double longitude = WeatherUnset;
    double latitude = WeatherUnset;
};

// The unit marks as the feed gives them.
struct Units
{
    // The two unit systems the feed knows; no request names either.
    static constexpr QStringView METRIC_UNITS = u"metric";
    static constexpr QStringView ENGLISH_UNITS = u"english";

    std::optional<QString> temperature, distance, pressure, speed;
};

struct Wind
{
    double chill = WeatherUnset;
    double direction = WeatherUnset;
    double speed = WeatherUnset;
};

struct Atmosphere
{
    double humidity = WeatherUnset;
    double visibility = WeatherUnset;
    double pressure = WeatherUnset;
    // "steady", "rising" or "falling".
    std::optional<QString> rising;
};

struct Astronomy
{
    explicit Astronomy(const QDateTime &made)
        : sunrise(made)
        , sunset(made)
    {
    }

    QDateTime sunrise;
    QDateTime sunset;
};

struct CurrentConditions
{
    explicit CurrentConditions(const QDateTime &made)
        : astronomy(made)
    {
    }

    Wind wind;
    Atmosphere atmosphere;
    Astronomy astronomy;
    // The condition in words.
    std::optional<QString> description;
    double temperature = WeatherUnset;
    // Address of the condition picture.
    std::optional<QString> imageURL;
    // The feed's condition code.
    double code = WeatherUnset;
};

struct ForecastConditions
{
    explicit ForecastConditions(const QDateTime &made)
        : date(made)
    {
    }

    QDateTime date;
    // The day's name.
    std::optional<QString> dateStr;
    double low = WeatherUnset;
    double high = WeatherUnset;
    std::optional<QString> description;
    std::optional<QString> imageURL;
    double code = WeatherUnset;
};

// One parsed answer.
struct WeatherObj
{
    // `made`: when the record is made, which its times start as.
    explicit WeatherObj(const QDateTime &made)
        : date(made)
        , current(made)
    {
    }

    std::optional<QString> link;
    std::optional<QString> description;
    std::optional<QString> language;
    // When the feed was built.
    QDateTime date;
    // Minutes, as the feed gives them.
    double timeToLive = WeatherUnset;
    WLocation location;
    Units units;
    CurrentConditions current;
    // In feed order.
    QList<ForecastConditions> forecast;
};

} // namespace dalvo
