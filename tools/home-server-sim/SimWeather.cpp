/*
 * Answers HTTP requests for simulated weather: a place lookup guarded by an application key, an
 * RSS feed for one fixed place, and the pictures of the condition codes. The path alone picks the
 * answer, and the query is handed on to it. Nothing about the weather is stored: each day is
 * computed from its date, so a forecast agrees with the weather once that day comes, and repeated
 * requests agree too. The current conditions are then derived from the day's values and the
 * clock's time. Links in the feed start with the origin found in the request.
 */
#include "SimWeather.h"

#include "SimLog.h"
#include "SimWeatherPictures.h"
#include "time/Clock.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace dalvo::sim {

namespace {

using Kind = SimWeatherPictures::Kind;

// The first two are the base addresses handed out by placeLookupUrl() and feedUrl(). The longer
// paths that answer() matches begin with them, so PlacePrefix and PicturesPath must change along
// with them.
const QString LookupPath = QStringLiteral("/geo");
const QString FeedPath = QStringLiteral("/weather");
const QString PicturesPath = QStringLiteral("/weather/pictures/");
const QString PlacePrefix = QStringLiteral("/geo/v1/places.q('");
const QString WeatherNamespace = QStringLiteral("urn:dalvo-sim:weather");
const QString GeoNamespace = QStringLiteral("http://www.w3.org/2003/01/geo/wgs84_pos#");

// One row per weather code. The code appears in the feed and also names the picture file, while
// the kind selects the image that is drawn for it.
struct Condition
{
    int code;
    const char *text;
    Kind kind;
    // The code the condition has at night; itself when it looks the same.
    int nightCode;
};

// dayOf() draws from the first DayConditions rows by index, so the night rows must stay behind
// them, and a new day row must raise that count. Each nightCode needs a row of its own here,
// because conditionOf() looks it up.
constexpr Condition Conditions[] = {
    {32, "Sunny", Kind::Sun, 31},
    {34, "Fair", Kind::Sun, 33},
    {30, "Partly Cloudy", Kind::SunAndCloud, 29},
    {28, "Mostly Cloudy", Kind::Cloud, 27},
    {26, "Cloudy", Kind::Cloud, 26},
    {11, "Showers", Kind::Rain, 11},
    {12, "Rain", Kind::Rain, 12},
    {4, "Thunderstorms", Kind::Storm, 4},
    {16, "Snow", Kind::Snow, 16},
    {20, "Foggy", Kind::Fog, 20},
    // Night only.
    {31, "Clear", Kind::Moon, 31},
    {33, "Fair", Kind::Moon, 33},
    {29, "Partly Cloudy", Kind::MoonAndCloud, 29},
    {27, "Mostly Cloudy", Kind::Cloud, 27},
};
// The day conditions, as the weather of a day picks them.
constexpr int DayConditions = 10;

// The code must be in the table, since the result of the search is used without a test. answer()
// does its own search because its code comes from a request.
const Condition &conditionOf(int code)
{
    return *std::find_if(std::begin(Conditions), std::end(Conditions),
                         [code](const Condition &condition) { return condition.code == code; });
}

constexpr const char *DayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char *MonthNames[]
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Numbers from 0 to 1 that stand for one day and one purpose, the same in
// every run.
double chance(QDate date, int purpose)
{
    // The multiplications wrap around in unsigned 64-bit arithmetic, which is well defined, so a
    // date and purpose give the same bits everywhere.
    quint64 x = quint64(date.toJulianDay()) * 0x9E3779B97F4A7C15ull + quint64(purpose) * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    // The top 53 bits fit a double exactly. The result can be 0 but stays below 1, which keeps an
    // index such as chance * DayConditions inside its range.
    return double(x >> 11) / double(1ull << 53);
}

// The year's wave: 1 in late December, -1 in late June.
double season(QDate date)
{
    // The 10 moves the peak to the solstice: 21 December is day 355 of a common year, and 365 of
    // 365.25 is almost a full turn.
    return std::cos(2 * std::numbers::pi * (date.dayOfYear() + 10) / 365.25);
}

double sunriseHour(QDate date)
{
    // Gives 7.25 (7:15 am) in late December and 4.95 (4:57 am) in late June.
    return 6.1 + 1.15 * season(date);
}

double sunsetHour(QDate date)
{
    // Gives 16.5 (4:30 pm) in late December and 19.5 (7:30 pm) in late June.
    return 18.0 - 1.5 * season(date);
}

QString dayText(QDate date)
{
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(QLatin1String(MonthNames[date.month() - 1])).arg(date.year());
}

// "9:52 pm"
QString clockText(int minutesOfDay)
{
    // 1312 minutes are hour 21 and minute 52, hence "9:52 pm". Hours 0 and 12 both read as 12, and
    // 1440 minutes wrap to "12:00 am".
    const int hour = minutesOfDay / 60 % 24;
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(twelve)
        .arg(minutesOfDay % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QLatin1String("am") : QLatin1String("pm"));
}

QString hourText(double hour)
{
    return clockText(int(std::lround(hour * 60)));
}

// "Wed, 21 Dec 2026 9:52 pm EST"
QString feedDate(const QDateTime &local)
{
    // The time must already be shifted to the zone: the zone name is only appended. Qt counts
    // weekdays from Monday as 1, hence the index less one.
    return QStringLiteral("%1, %2 %3 %4")
        .arg(QLatin1String(DayNames[local.date().dayOfWeek() - 1]), dayText(local.date()),
             clockText(local.time().hour() * 60 + local.time().minute()), SimWeather::Zone);
}

QString number(double value)
{
    // Whole values lose their decimals, others get two: 30 becomes "30" and 29.8 becomes "29.80".
    return QString::number(value, 'f', value == std::floor(value) ? 0 : 2);
}

SimHttpAnswer xml(int status, const QByteArray &body)
{
    return {status, "text/xml; charset=utf-8", body};
}

SimHttpAnswer notFound(const QString &path)
{
    SimLog::write(QStringLiteral("weather: nothing at %1").arg(SimLog::printable(path)));
    return {404, "text/plain", "Not Found\n"};
}

} // namespace

const QString SimWeather::PlaceId = QStringLiteral("12761716");
const QString SimWeather::Zone = QStringLiteral("EST");

// The weather of one date. The condition points into the static table and is the daytime one;
// feedXml() changes it for the night.
struct SimWeather::Day
{
    QDate date;
    int high;
    int low;
    const Condition *condition;
    double pressure;
};

SimWeather::SimWeather(Clock &clock, QString zipCode, QString applicationKey)
    : m_clock(clock)
    , m_zipCode(std::move(zipCode))
    , m_applicationKey(std::move(applicationKey))
{
}

// Draws 64 characters from the system's random source. Letters, digits and the underscore need no
// escaping in a URL query, so the key comes back as it was handed out.
QString SimWeather::randomKey()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
    QString key;
    for (int i = 0; i < 64; ++i)
        key += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return key;
}

QString SimWeather::placeLookupUrl(const QString &origin)
{
    return origin + LookupPath;
}

QString SimWeather::feedUrl(const QString &origin)
{
    return origin + FeedPath;
}

SimHttpAnswer SimWeather::answer(const SimHttpRequest &request) const
{
    const QString path = request.target.section(u'?', 0, 0);
    // Takes all that follows the first question mark, including any further ones.
    const QString query = request.target.section(u'?', 1);
    // The 2 is the length of the closing quote and bracket: "/geo/v1/places.q('10001')" gives
    // "10001".
    if (path.startsWith(PlacePrefix) && path.endsWith(QLatin1String("')")))
        return lookUp(path.mid(PlacePrefix.size(), path.size() - PlacePrefix.size() - 2), query);
    if (path == FeedPath + QLatin1String("/forecastrss"))
        return feed(query, request.origin);
    if (path.startsWith(PicturesPath) && path.endsWith(QLatin1String(".gif"))) {
        bool ok = false;
        // The 4 is the length of ".gif", so "/weather/pictures/32.gif" gives 32. A name that is no
        // number, or a code without a row, ends in the 404 below.
        const int code = path.mid(PicturesPath.size(), path.size() - PicturesPath.size() - 4).toInt(&ok);
        const auto known = std::find_if(std::begin(Conditions), std::end(Conditions),
                                        [code](const Condition &condition) { return condition.code == code; });
        if (ok && known != std::end(Conditions)) {
            SimLog::write(QStringLiteral("weather: picture %1").arg(code));
            return {200, "image/gif", SimWeatherPictures::gif(known->kind)};
        }
    }
    return notFound(path);
}

SimHttpAnswer SimWeather::lookUp(const QString &encodedPlace, const QString &query) const
{
    // The key is a secret: the log says only whether it matched.
    if (QUrlQuery(query).queryItemValue(QStringLiteral("appid")) != m_applicationKey) {
        SimLog::write(QStringLiteral("weather: place lookup refused: wrong application key"));
        return xml(401,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<error><description>Please provide a valid "
                   "application key</description></error>\n");
    }
    // The place is still percent-encoded here, so "1000%31" must become "10001" before the
    // comparison.
    const QString place = QUrl::fromPercentEncoding(encodedPlace.toLatin1());
    const bool known = place == m_zipCode;
    SimLog::write(QStringLiteral("weather: place lookup for %1: %2")
                      .arg(SimLog::printable(place), known ? PlaceId : QStringLiteral("no place")));
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("places"));
    // An unknown place is no HTTP error: the answer has status 200, a count of 0 and no place
    // element.
    writer.writeAttribute(QStringLiteral("count"), known ? QStringLiteral("1") : QStringLiteral("0"));
    if (known) {
        writer.writeStartElement(QStringLiteral("place"));
        writer.writeTextElement(QStringLiteral("woeid"), PlaceId);
        writer.writeTextElement(QStringLiteral("placeTypeName"), QStringLiteral("Zip Code"));
        writer.writeTextElement(QStringLiteral("name"), m_zipCode);
        writer.writeTextElement(QStringLiteral("country"), QStringLiteral("United States"));
        writer.writeEndElement();
    }
    // Also closes the places element, which is still open.
    writer.writeEndDocument();
    return xml(200, body);
}

SimHttpAnswer SimWeather::feed(const QString &query, const QString &origin) const
{
    // A query without "w" gives an empty text and is answered as an unknown place.
    const QString place = QUrlQuery(query).queryItemValue(QStringLiteral("w"));
    if (place == PlaceId) {
        SimLog::write(QStringLiteral("weather: feed for place %1").arg(PlaceId));
        return xml(200, feedXml(origin));
    }
    // As the service does: a feed that names the problem and has no weather.
    SimLog::write(QStringLiteral("weather: feed for unknown place %1").arg(SimLog::printable(place)));
    return xml(200,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Simulated "
               "weather - Error</title><description>Simulated weather error</description><item><title>City not "
               "found</title><description>Invalid place identifier</description></item></channel></rss>\n");
}

SimWeather::Day SimWeather::dayOf(QDate date) const
{
    // The mean is about 33 degrees in late December and 77 in late June.
    const double mean = 55 - 22 * season(date);
    Day day;
    day.date = date;
    // The high lies 0 to 12 degrees above the mean. It must be known before the condition is
    // settled, because the checks below depend on it.
    day.high = int(std::lround(mean + 6 + 12 * chance(date, 1) - 6));
    // The low is 8 to 16 degrees under the high, so the two never swap.
    day.low = day.high - 8 - int(std::lround(8 * chance(date, 2)));
    // The cast cuts off the fraction: a chance of 0.57 gives row 5, Showers. The draw is then
    // fitted to the high: Thunderstorms turn into Snow at 30 degrees and into Showers at 50, and
    // Snow turns into Rain at 50.
    int code = Conditions[int(chance(date, 3) * DayConditions)].code;
    // Snow only in the cold, thunder only in the warm.
    if (day.high <= 34 && (code == 11 || code == 12 || code == 4))
        code = 16;
    else if (day.high > 34 && code == 16)
        code = 12;
    else if (day.high < 60 && code == 4)
        code = 11;
    day.condition = &conditionOf(code);
    // Runs from 29.80 to 30.40 in steps of a hundredth.
    day.pressure = 29.8 + std::round(60 * chance(date, 4)) / 100;
    return day;
}

QByteArray SimWeather::feedXml(const QString &origin) const
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.currentMSecsSinceEpoch(), Qt::UTC);
    // The value still counts as UTC for Qt, but its date and time fields now read as local ones.
    // The offset is fixed, so there is no daylight saving time, and the day changes at local
    // midnight.
    const QDateTime local = now.addSecs(ZoneOffsetMinutes * 60);
    const QDate today = local.date();
    const Day day = dayOf(today);
    // Hours with a fraction, 15.5 at half past three. The curve below is halfway at 9 am: a low of
    // 60 and a high of 72 give 66.
    const double hour = local.time().msecsSinceStartOfDay() / 3'600'000.0;
    // Coolest at 3 am, warmest at 3 pm.
    const int temperature = int(
        std::lround(day.low + (day.high - day.low) * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * (hour - 3) / 24))));
    // Uses the same functions as the astronomy element, so the night conditions begin and end at
    // the times the feed states.
    const bool night = hour < sunriseHour(today) || hour >= sunsetHour(today);
    const Condition &condition = conditionOf(night ? day.condition->nightCode : day.condition->code);
    // 4 to 16 mph. Each use of chance() has a purpose number of its own; sharing one would make
    // two values rise and fall together.
    const int windSpeed = 4 + int(std::lround(12 * chance(today, 5)));
    // Integer division: 40 degrees with a wind of 10 feel like 37.
    const int chill = temperature < 50 ? temperature - windSpeed / 3 : temperature;
    // Tomorrow's pressure can be computed today and gives the trend: 1 when it will be higher, 2
    // when lower, 0 when equal.
    const double nextPressure = dayOf(today.addDays(1)).pressure;
    const QString rising = nextPressure > day.pressure ? QStringLiteral("1")
        : nextPressure < day.pressure                  ? QStringLiteral("2")
                                                       : "0";
    // One text serves all the date fields and the guid, so they cannot differ within a feed.
    const QString built = feedDate(local);
    const QString pictures = origin + PicturesPath;

    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("rss"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    // Declared on the root element, so that the elements below use these prefixes and not ones
    // that the writer makes up.
    writer.writeNamespace(WeatherNamespace, QStringLiteral("yweather"));
    writer.writeNamespace(GeoNamespace, QStringLiteral("geo"));
    writer.writeStartElement(QStringLiteral("channel"));
    writer.writeTextElement(QStringLiteral("title"), QStringLiteral("Simulated weather - New York, NY"));
    writer.writeTextElement(QStringLiteral("link"), origin + FeedPath + QStringLiteral("/forecast?w=") + PlaceId);
    writer.writeTextElement(QStringLiteral("description"), QStringLiteral("Simulated weather for New York, NY"));
    writer.writeTextElement(QStringLiteral("language"), QStringLiteral("en-us"));
    writer.writeTextElement(QStringLiteral("lastBuildDate"), built);
    writer.writeTextElement(QStringLiteral("ttl"), QStringLiteral("60"));
    // Writes one element of the weather namespace that has attributes but no content.
    const auto empty
        = [&writer](const QString &name, std::initializer_list<std::pair<const char *, QString>> attributes) {
              writer.writeEmptyElement(WeatherNamespace, name);
              for (const auto &[attribute, value] : attributes)
                  writer.writeAttribute(QLatin1String(attribute), value);
          };
    empty(QStringLiteral("location"), {{"city", "New York"}, {"region", "NY"}, {"country", "United States"}});
    empty(QStringLiteral("units"), {{"temperature", "F"}, {"distance", "mi"}, {"pressure", "in"}, {"speed", "mph"}});
    empty(QStringLiteral("wind"),
          {{"chill", QString::number(chill)},
           {"direction", QString::number(std::lround(359 * chance(today, 6)))},
           {"speed", QString::number(windSpeed)}});
    empty(QStringLiteral("atmosphere"),
          {{"humidity", QString::number(45 + std::lround(45 * chance(today, 7)))},
           {"visibility", condition.kind == Kind::Fog ? QStringLiteral("0.25") : QStringLiteral("10")},
           {"pressure", number(day.pressure)},
           {"rising", rising}});
    empty(QStringLiteral("astronomy"),
          {{"sunrise", hourText(sunriseHour(today))}, {"sunset", hourText(sunsetHour(today))}});

    writer.writeStartElement(QStringLiteral("item"));
    writer.writeTextElement(QStringLiteral("title"), QStringLiteral("Conditions for New York, NY at ") + built);
    writer.writeTextElement(GeoNamespace, QStringLiteral("lat"), QStringLiteral("40.8"));
    writer.writeTextElement(GeoNamespace, QStringLiteral("lon"), QStringLiteral("-73.97"));
    writer.writeTextElement(QStringLiteral("pubDate"), built);
    empty(QStringLiteral("condition"),
          {{"text", QLatin1String(condition.text)},
           {"code", QString::number(condition.code)},
           {"temp", QString::number(temperature)},
           {"date", built}});
    // Repeats the conditions as HTML for the description element. The picture's name is the
    // condition code, which answer() turns back into an image.
    QString html = QStringLiteral("\n<img src=\"%1%2.gif\"/><br />\n<b>Current Conditions:</b><br />\n%3, %4 F<BR />\n"
                                  "<BR /><b>Forecast:</b><BR />\n")
                       .arg(pictures)
                       .arg(condition.code)
                       .arg(QLatin1String(condition.text))
                       .arg(temperature);
    // Starts with today. The forecast keeps the daytime condition even at night, when the current
    // one may read Clear and today's forecast Sunny. The elements are written at once, while the
    // HTML lines are gathered for the description that follows them.
    for (int offset = 0; offset < 5; ++offset) {
        const Day forecast = dayOf(today.addDays(offset));
        const QString name = QLatin1String(DayNames[forecast.date.dayOfWeek() - 1]);
        empty(QStringLiteral("forecast"),
              {{"day", name},
               {"date", dayText(forecast.date)},
               {"low", QString::number(forecast.low)},
               {"high", QString::number(forecast.high)},
               {"text", QLatin1String(forecast.condition->text)},
               {"code", QString::number(forecast.condition->code)}});
        html += QStringLiteral("%1 - %2. High: %3 Low: %4<br />\n")
                    .arg(name, QLatin1String(forecast.condition->text))
                    .arg(forecast.high)
                    .arg(forecast.low);
    }
    writer.writeStartElement(QStringLiteral("description"));
    // CDATA keeps the HTML tags as they are, where plain text would have them escaped.
    writer.writeCDATA(html);
    writer.writeEndElement();
    // The build time has minutes but no seconds, so feeds built within the same minute share a
    // guid.
    writer.writeTextElement(QStringLiteral("guid"), PlaceId + u'_' + built);
    writer.writeEndDocument();
    return body;
}

} // namespace dalvo::sim
