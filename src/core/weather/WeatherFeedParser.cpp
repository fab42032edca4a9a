/*
 * Walks the feed's XML tree once and copies it into a WeatherObj. The order matters: the callbacks
 * in DisplayPoints run synchronously between the steps, so each sees just the fields filled before
 * it. Dates go through FeedDate and picture addresses through WeatherPicture. The zone and day of
 * the current condition's date also complete the sun times, and its zone the forecast days.
 */
#include "weather/WeatherFeedParser.h"

#include "text/TextNumber.h"
#include "weather/FeedDate.h"
#include "weather/WeatherPicture.h"
#include "weather/WeatherXml.h"

#include <QStringList>

namespace dalvo {

namespace {

using Element = WeatherXml::Element;

// Any other text gives none, so an unknown code does not stop the parse.
std::optional<QString> risingOf(const QString &code)
{
    if (code == u"0")
        return QStringLiteral("steady");
    if (code == u"1")
        return QStringLiteral("rising");
    if (code == u"2")
        return QStringLiteral("falling");
    return std::nullopt;
}

// "Wed, 21 Dec 2026" of a date's words, a time and the zone: a date of that
// day at that time.
QString dayAt(const QStringList &dateWords, const QString &time, const QString &zone)
{
    // With "7:12 am" as the time, "Wed, 21 Dec 2026 9:52 pm PST" becomes "Wed, 21 Dec 2026 7:12 am
    // PST". Missing words are joined as empty ones, so the time stays the fifth word, where
    // parseDate looks for it, and the text cannot fall short of five words.
    QStringList day;
    for (int i = 0; i < 4; ++i)
        day << dateWords.value(i);
    return day.join(u' ') + u' ' + time + u' ' + zone;
}

} // namespace

void WeatherFeedParser::parse(const QByteArray &answer, WeatherObj &weather, const QDateTime &now, DayNames dayNames,
                              const DisplayPoints &display)
{
    // Reading comes first, so an answer that cannot be read leaves the record untouched.
    const Element root = WeatherXml::read(answer);
    const std::optional<QString> yweather = root.namespaceOf(u"yweather");
    const std::optional<QString> geo = root.namespaceOf(u"geo");
    const Element &channel = root.child(u"channel");
    const Element &item = channel.child(u"item");

    weather.link = channel.child(u"link").trimmedText();
    weather.description = channel.child(u"description").trimmedText();
    weather.language = channel.child(u"language").trimmedText();
    // A build date of fewer than five words throws here and ends the parse before any display
    // point; one that toInstant rejects only leaves an invalid date.
    weather.date = FeedDate::instant(channel.child(u"lastBuildDate").trimmedText());
    weather.timeToLive = TextNumber::toReal(channel.child(u"ttl").trimmedText());

    const Element &location = channel.child(yweather, u"location");
    weather.location.city = location.attribute(u"city");
    weather.location.region = location.attribute(u"region");
    weather.location.country = location.attribute(u"country");
    // The coordinates are children of the item, unlike the place names, which are attributes under
    // the channel.
    weather.location.longitude = TextNumber::toReal(item.child(geo, u"lon").trimmedText());
    weather.location.latitude = TextNumber::toReal(item.child(geo, u"lat").trimmedText());

    const Element &units = channel.child(yweather, u"units");
    weather.units.temperature = units.attribute(u"temperature");
    weather.units.distance = units.attribute(u"distance");
    weather.units.pressure = units.attribute(u"pressure");
    weather.units.speed = units.attribute(u"speed");

    CurrentConditions &current = weather.current;
    const Element &wind = channel.child(yweather, u"wind");
    current.wind.chill = TextNumber::toReal(wind.attribute(u"chill"));
    current.wind.direction = TextNumber::toReal(wind.attribute(u"direction"));
    current.wind.speed = TextNumber::toReal(wind.attribute(u"speed"));

    const Element &atmosphere = channel.child(yweather, u"atmosphere");
    current.atmosphere.humidity = TextNumber::toReal(atmosphere.attribute(u"humidity"));
    current.atmosphere.visibility = TextNumber::toReal(atmosphere.attribute(u"visibility"));
    current.atmosphere.pressure = TextNumber::toReal(atmosphere.attribute(u"pressure"));
    current.atmosphere.rising = risingOf(atmosphere.attribute(u"rising"));

    const Element &condition = item.child(yweather, u"condition");
    const QStringList conditionWords = condition.attribute(u"date").split(u' ');
    // The seventh word, "PST" in the example above. If the date is shorter, this is empty and the
    // times built with it are read as UTC+0000.
    const QString zone = conditionWords.value(6);
    const Element &astronomy = channel.child(yweather, u"astronomy");
    current.astronomy.sunrise = FeedDate::instant(dayAt(conditionWords, astronomy.attribute(u"sunrise"), zone));
    current.astronomy.sunset = FeedDate::instant(dayAt(conditionWords, astronomy.attribute(u"sunset"), zone));

    current.description = condition.attribute(u"text");
    current.temperature = TextNumber::toReal(condition.attribute(u"temp"));
    current.code = TextNumber::toReal(condition.attribute(u"code"));
    // The three callbacks are called without a test, so each must be set: an empty std::function
    // throws std::bad_function_call, not a WeatherError.
    display.currentConditions();

    // Set even when no address is found, then to empty text; the forecast loop relies on this when
    // it dereferences imageURL.
    current.imageURL = WeatherPicture::addressInDescription(item.child(u"description").trimmedText());
    display.picture();

    for (const Element *day : item.children(yweather, u"forecast")) {
        ForecastConditions forecast(now);
        // Day "Wed" and date "21 Dec 2026" give "Wed, 21 Dec 2026 12:00 am PST", midnight in the
        // feed's zone, so 08:00 UTC.
        forecast.date = FeedDate::instant(day->attribute(u"day") + QStringLiteral(", ") + day->attribute(u"date")
                                          + QStringLiteral(" 12:00 am ") + zone);
        forecast.low = TextNumber::toReal(day->attribute(u"low"));
        forecast.high = TextNumber::toReal(day->attribute(u"high"));
        forecast.description = day->attribute(u"text");
        forecast.code = TextNumber::toReal(day->attribute(u"code"));
        forecast.imageURL = WeatherPicture::dayAddress(*current.imageURL, day->attribute(u"code"));
        if (dayNames == DayNames::Named)
            forecast.dateStr = day->attribute(u"day");
        // Days are added to what the list holds, so the caller must pass a fresh record. If a
        // later day throws, the earlier ones stay, but the last display point is not reached.
        weather.forecast.append(forecast);
    }
    display.forecast();
}

} // namespace dalvo
