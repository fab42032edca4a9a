/*
 * Checks that the simulated weather service gives answers which the client's own parser and
 * fetcher accept. All tests but the last hand a request straight to the simulator, with no
 * network, and look at the raw answer or at what WeatherFeedParser makes of it; the last puts the
 * simulator behind an HTTP server and lets the client fetch. A ManualClock set to one fixed
 * evening goes into each simulator, so dates and day names can be compared with exact values.
 */
#include "SimWeather.h"

#include "ManualClock.h"
#include "SimHttpServer.h"
#include "weather/WeatherError.h"
#include "weather/WeatherFeedClient.h"
#include "weather/WeatherFeedParser.h"
#include "weather/WeatherServices.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace dalvo;
using namespace dalvo::sim;
using dalvo::test::ManualClock;

namespace {

// Nothing listens here: it is passed along with each direct request, and the picture links in the
// feed are expected to begin with it.
const QString Origin = QStringLiteral("http://127.0.0.1:4601");
// Drawn once as the program starts, so simulators and look-ups share one key for the whole run.
const QString Key = SimWeather::randomKey();
// Thursday 24 December 2026, 17:00 in the feed's zone (22:00 UTC).
constexpr qint64 ChristmasEve = 1'798'149'600'000;

QString lookup(const QString &encodedZip, const QString &key = Key)
{
    // One arg() call fills both places, so the "%20" in a code such as 10%20025 is not itself
    // taken for a place marker.
    return QStringLiteral("/geo/v1/places.q('%1')?appid=%2").arg(encodedZip, key);
}

// The client's parse of what the simulator sends for its place.
WeatherObj parsedFeed(const SimWeather &weather, const ManualClock &clock)
{
    WeatherObj parsed(QDateTime::fromMSecsSinceEpoch(clock.currentMSecsSinceEpoch(), Qt::UTC));
    const SimHttpAnswer answer
        = weather.answer({QStringLiteral("/weather/forecastrss?w=") + SimWeather::PlaceId, Origin});
    WeatherFeedParser::parse(answer.body, parsed, parsed.date, WeatherFeedParser::DayNames::Named,
                             {[] {}, [] {}, [] {}});
    return parsed;
}

} // namespace

class SimWeatherTest : public QObject
{
    Q_OBJECT

private slots:
    // An unmatched code still gets a 200, only without the place id, while a wrong or missing key
    // gets a 401.
    void placeLookup_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("found");
        QTest::newRow("the house's postal code") << lookup(QStringLiteral("10%20025")) << 200 << true;
        QTest::newRow("another postal code") << lookup(QStringLiteral("90210")) << 200 << false;
        QTest::newRow("a wrong key") << lookup(QStringLiteral("10%20025"), QStringLiteral("x")) << 401 << false;
        QTest::newRow("no key") << QStringLiteral("/geo/v1/places.q('10%20025')") << 401 << false;
    }

    void placeLookup()
    {
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(bool, found);
        ManualClock clock(ChristmasEve);
        // The house's code has a plain space here and arrives as %20 in the request, so the first
        // row passes only if the two spellings are matched.
        const SimWeather weather(clock, QStringLiteral("10 025"), Key);
        const SimHttpAnswer answer = weather.answer({target, Origin});
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.body.contains("<woeid>" + SimWeather::PlaceId.toLatin1() + "</woeid>"), found);
    }

    void feedFollowsTheSimulatedTime()
    {
        ManualClock clock(ChristmasEve);
        const SimWeather weather(clock, QStringLiteral("10025"), Key);
        const WeatherObj evening = parsedFeed(weather, clock);
        QCOMPARE(evening.date, QDateTime::fromMSecsSinceEpoch(ChristmasEve, Qt::UTC));
        QCOMPARE(evening.forecast.size(), 5);
        QCOMPARE(evening.forecast.first().dateStr, QStringLiteral("Thu"));
        // The day begins at midnight in the feed's zone, five hours behind UTC, hence 05:00 and
        // not 00:00.
        QCOMPARE(evening.forecast.first().date, QDateTime(QDate(2026, 12, 24), QTime(5, 0), Qt::UTC));
        const ForecastConditions &today = evening.forecast.first();
        QVERIFY(evening.current.temperature >= today.low && evening.current.temperature <= today.high);
        QVERIFY(evening.current.astronomy.sunset < evening.date);
        QVERIFY(evening.current.atmosphere.rising.has_value());

        // A day later the list has moved up by one: the old entry 1 is now first and the old entry
        // 4 is at 3. A date must keep its weather however early it is forecast.
        clock.advance(24 * 3'600'000);
        const WeatherObj nextEvening = parsedFeed(weather, clock);
        QCOMPARE(nextEvening.forecast.first().dateStr, QStringLiteral("Fri"));
        QCOMPARE(nextEvening.forecast.first().high, evening.forecast.at(1).high);
        QCOMPARE(nextEvening.forecast.at(3).description, evening.forecast.at(4).description);
    }

    void servesEveryPictureTheFeedNames()
    {
        ManualClock clock(ChristmasEve);
        const SimWeather weather(clock, QStringLiteral("10025"), Key);
        // Ten rounds seven hours apart, from Thursday 17:00 to Sunday 08:00 in the feed's zone,
        // fall at different hours of day and night, which gives the feed the chance to name
        // different pictures.
        for (int day = 0; day < 10; ++day, clock.advance(7 * 3'600'000)) {
            const WeatherObj parsed = parsedFeed(weather, clock);
            QStringList addresses {*parsed.current.imageURL};
            for (const ForecastConditions &forecast : parsed.forecast)
                addresses << *forecast.imageURL;
            for (const QString &address : addresses) {
                const QUrl url(address);
                QCOMPARE(url.scheme() + QStringLiteral("://") + url.authority(), Origin);
                const SimHttpAnswer picture = weather.answer({url.path(), Origin});
                QCOMPARE(picture.status, 200);
                QCOMPARE(picture.contentType, QByteArray("image/gif"));
                const QImage image = QImage::fromData(picture.body, "GIF");
                QCOMPARE(image.size(), QSize(96, 96));
                QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            }
        }
        QCOMPARE(weather.answer({QStringLiteral("/weather/pictures/99.gif"), Origin}).status, 404);
    }

    void anUnknownPlaceGivesAFeedWithoutWeather()
    {
        ManualClock clock(ChristmasEve);
        const SimWeather weather(clock, QStringLiteral("10025"), Key);
        WeatherObj parsed(QDateTime::currentDateTimeUtc());
        const SimHttpAnswer answer = weather.answer({QStringLiteral("/weather/forecastrss?w=1"), Origin});
        // The refusal lies in the feed's content and not in the HTTP status, so it shows only when
        // the body is parsed.
        QCOMPARE(answer.status, 200);
        QVERIFY_THROWS_EXCEPTION(WeatherError,
                                 WeatherFeedParser::parse(answer.body, parsed, parsed.date,
                                                          WeatherFeedParser::DayNames::Named, {[] {}, [] {}, [] {}}));
    }

    void theClientFetchesWithTheSettingsItPrints()
    {
        ManualClock clock(ChristmasEve);
        const SimWeather weather(clock, QStringLiteral("10025"), Key);
        // The handler holds the simulator by reference, so the simulator is declared first and
        // outlives the server.
        SimHttpServer server([&weather](const SimHttpRequest &request) { return weather.answer(request); });
        QVERIFY(server.listen(0));
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        WeatherServices services(WeatherSettings {SimWeather::placeLookupUrl(origin), SimWeather::feedUrl(origin),
                                                  weather.applicationKey()});
        WeatherFeedClient client(services, clock, WeatherFeedParser::DayNames::Named);
        // The spy has to be connected before the request starts, or it could miss the signal; its
        // wait() runs the event loop that client and server share.
        QSignalSpy parsed(&client, &WeatherFeedClient::forecastParsed);
        client.GetWoeid(QStringLiteral("10025"));
        QVERIFY(parsed.wait());
        QCOMPARE(client.weather()->forecast.size(), 5);
        QCOMPARE(client.weather()->location.city, QStringLiteral("New York"));
    }
};

// A QCoreApplication is enough, since QImage needs no window system. The .moc include below is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(SimWeatherTest)
#include "SimWeatherTest.moc"
