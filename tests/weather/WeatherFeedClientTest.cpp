/*
 * Runs the feed client against a rig that answers its requests and records their targets.
 * GetWoeid() starts a chain of two: a place lookup turns the postal code into a place identifier,
 * and the feed is then asked for that place. The tests check the addresses, what ends the chain
 * early, that a newer fetch replaces an older one, and that missing settings stop it before the
 * first request. Replies come through the event loop, so the tests wait for a signal or poll.
 */
#include "weather/WeatherFeedClient.h"

#include "LogLines.h"
#include "WeatherRig.h"

#include <QSignalSpy>
#include <QTest>

// Lets WeatherSettings be the type of a test data column, as unconfigured_data() needs; it has to
// stand outside any namespace.
Q_DECLARE_METATYPE(dalvo::WeatherSettings)

using namespace dalvo;
using namespace dalvo::test;

namespace {

const QString Lookup10025 = QStringLiteral("/geo/v1/places.q('10025')?appid=") + ApplicationKey;
const QString Feed2459115 = QStringLiteral("/weather/forecastrss?w=2459115");

} // namespace

class WeatherFeedClientTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Logger::clear(); }

    void requests_data()
    {
        QTest::addColumn<QString>("lookupPath");
        QTest::addColumn<QString>("zipCode");
        QTest::addColumn<QString>("placeId");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("feed");
        // What follows the postal code in a lookup: the closing quote and bracket, then the key.
        // The rows below put their encoded postal code in front of it.
        const QString key = QStringLiteral("')?appid=") + ApplicationKey;
        QTest::newRow("as built") << "/geo"
                                  << "10025"
                                  << "2459115" << Lookup10025 << Feed2459115;
        // The slash at the end must not be doubled, so the targets are the same as in the row
        // above.
        QTest::newRow("a base address ending in /") << "/geo/"
                                                    << "10025"
                                                    << "2459115" << Lookup10025 << Feed2459115;
        QTest::newRow("a blank in the postal code")
            << "/geo"
            << "SW1A 1AA"
            << "26"
            << "/geo/v1/places.q('SW1A%201AA" + key << "/weather/forecastrss?w=26";
        // The quote, bracket, question mark, equals sign and hash are all percent-encoded, so the
        // text stays inside the quotes and adds no query of its own.
        QTest::newRow("a postal code that tries to end the path")
            << "/geo"
            << "1')?appid=x#y"
            << "26"
            << "/geo/v1/places.q('1%27%29%3Fappid%3Dx%23y" + key << "/weather/forecastrss?w=26";
        // Encoded by its UTF-8 bytes: ü is C3 BC and becomes %C3%BC.
        QTest::newRow("letters beyond ASCII") << "/geo"
                                              << "Zürich"
                                              << "26"
                                              << "/geo/v1/places.q('Z%C3%BCrich" + key << "/weather/forecastrss?w=26";
        // The & and = from the lookup's answer are encoded too, so w takes the whole identifier
        // and no u is added.
        QTest::newRow("a place identifier that tries to add a query item")
            << "/geo"
            << "10025"
            << "1&u=c" << Lookup10025 << "/weather/forecastrss?w=1%26u%3Dc";
    }

    void requests()
    {
        QFETCH(QString, lookupPath);
        QFETCH(QString, zipCode);
        QFETCH(QString, placeId);
        QFETCH(QString, lookup);
        QFETCH(QString, feed);
        WeatherRig rig(lookupPath);
        // The lookup names 999 as a second place; the feed target compared below shows that the
        // first one is taken.
        rig.answer = [placeId](const QString &target) {
            return target.startsWith(QLatin1String("/geo/"))
                ? sim::SimHttpAnswer {200, "text/xml", placeLookup({placeId, QStringLiteral("999")})}
                : sim::SimHttpAnswer {200, "text/xml", FeedFixture().xml()};
        };
        const auto client = rig.makeClient();
        QSignalSpy parsed(client.get(), &WeatherFeedClient::forecastParsed);
        client->GetWoeid(zipCode);
        QVERIFY(parsed.wait());
        // Compares the whole list, so an additional request or another order fails too.
        QCOMPARE(rig.targets, QStringList({lookup, feed}));
        QCOMPARE(client->weather()->current.temperature, 45.0);
        QCOMPARE(errorLines(), 0);
    }

    void placeLookupAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("feedAsked");
        const QByteArray found = placeLookup({QStringLiteral("2459115")});
        QTest::newRow("empty: the postal code is unknown") << placeLookup({}) << false;
        QTest::newRow("a place without fields") << QByteArray("<places count=\"1\"><place/></places>") << false;
        QTest::newRow("no XML") << QByteArray("Service unavailable") << false;
        // The entity would expand to a usable identifier, so a feed request here would mean that
        // the declaration had been accepted.
        QTest::newRow("a document type declaration")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE places [<!ENTITY a \"2459115\">]><places><place><woeid>&a;"
                          "</woeid></place></places>")
            << false;
        // Blanks after the root element are allowed in XML, so the padding changes only the size.
        // It fills the answer up to MaxAnswerSize, which still passes; the next row has one blank
        // more and is refused.
        QTest::newRow("exactly 1 MiB") << found + QByteArray(WeatherFeedClient::MaxAnswerSize - found.size(), ' ')
                                       << true;
        QTest::newRow("1 MiB and one byte")
            << found + QByteArray(WeatherFeedClient::MaxAnswerSize - found.size() + 1, ' ') << false;
    }

    void placeLookupAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, feedAsked);
        WeatherRig rig;
        // A copy, taken before the rig's answer is replaced, since the new one falls back on it
        // for the feed.
        const auto standard = rig.answer;
        rig.answer = [&](const QString &target) {
            return target.startsWith(QLatin1String("/geo/")) ? sim::SimHttpAnswer {200, "text/xml", answer}
                                                             : standard(target);
        };
        const auto client = rig.makeClient();
        QSignalSpy parsed(client.get(), &WeatherFeedClient::forecastParsed);
        client->GetWoeid(QStringLiteral("10025"));
        if (feedAsked) {
            QVERIFY(parsed.wait());
            QCOMPARE(rig.targets, QStringList({Lookup10025, Feed2459115}));
            QCOMPARE(errorLines(), 0);
        } else {
            // No forecast comes here, so the error line is what shows that the client has given up
            // on the answer.
            QTRY_COMPARE(errorLines(), 1);
            QCOMPARE(rig.targets, QStringList({Lookup10025}));
        }
    }

    void failedRequestsAreSilent_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("requests");
        // A failed lookup ends the chain after one request; a failed feed is the second request,
        // after a lookup that worked.
        QTest::newRow("place lookup") << "/geo/" << 1;
        QTest::newRow("feed") << "/weather/" << 2;
    }

    void failedRequestsAreSilent()
    {
        QFETCH(QString, failing);
        QFETCH(int, requests);
        WeatherRig rig;
        const auto standard = rig.answer;
        rig.answer = [&](const QString &target) {
            // The body is a complete feed, so when the feed request fails, only the status 503 can
            // be what keeps it from being shown.
            return target.startsWith(failing) ? sim::SimHttpAnswer {503, "text/xml", FeedFixture().xml()}
                                              : standard(target);
        };
        const auto client = rig.makeClient();
        QSignalSpy shown(client.get(), &WeatherFeedClient::currentConditionsParsed);
        // The test expects neither conditions nor a log line, so there is nothing of the client's
        // to wait for; the replies are counted at the network manager instead.
        QSignalSpy finished(&rig.services->network(), &QNetworkAccessManager::finished);
        client->GetWoeid(QStringLiteral("10025"));
        QTRY_COMPARE(finished.count(), requests);
        // Nothing shown, nothing logged.
        QCOMPARE(shown.count(), 0);
        QCOMPARE(Logger::CommLog(), QStringList());
    }

    void onlyTheNewestFetchCounts()
    {
        WeatherRig rig;
        rig.answer = [](const QString &target) {
            // The text between the first two quotes: places.q('22') gives 22. A feed target has no
            // quotes and makes no use of it.
            const QString place = target.section(u'\'', 1, 1);
            if (target.startsWith(QLatin1String("/geo/")))
                return sim::SimHttpAnswer {200, "text/xml", placeLookup({place})};
            FeedFixture feed;
            // Takes all that follows the first =, so ?w=22 gives a temperature of 22, which tells
            // whose answer has arrived.
            feed.temp = QStringLiteral("temp=\"%1\"").arg(target.section(u'=', 1));
            return sim::SimHttpAnswer {200, "text/xml", feed.xml()};
        };
        const auto client = rig.makeClient();
        QList<double> temperatures;
        // Reads the temperature while the signal is handled, before a later fetch can replace the
        // weather.
        connect(client.get(), &WeatherFeedClient::forecastParsed, this,
                [&] { temperatures << client->weather()->current.temperature; });
        // The place lookup finds the postal code as the place, and the feed
        // gives the place as the temperature.
        client->GetWoeid(QStringLiteral("11"));
        // Called without a return to the event loop, so the fetch for 11 is still under way and
        // has to be dropped.
        client->GetWoeid(QStringLiteral("22"));
        QTRY_COMPARE(temperatures.size(), 1);
        // A later fetch, answered after anything of the first would have been.
        client->GetWoeid(QStringLiteral("33"));
        QTRY_COMPARE(temperatures.size(), 2);
        QCOMPARE(temperatures, QList<double>({22, 33}));
        // The lookup for 11 may have gone out, but its answer must not lead on to a feed request.
        QVERIFY(!rig.targets.contains(QStringLiteral("/weather/forecastrss?w=11")));
    }

    void unconfigured_data()
    {
        QTest::addColumn<WeatherSettings>("settings");
        QTest::addColumn<QString>("line");
        const QString place = QStringLiteral("http://127.0.0.1:9/geo");
        const QString feed = QStringLiteral("http://127.0.0.1:9/weather");
        // The same ending for each message; the part before it names only the settings that are
        // missing.
        const QString where = QStringLiteral(" ([weather] in deployment.conf, or --weather-lookup-url, "
                                             "--weather-feed-url and --weather-key)");
        QTest::newRow("nothing set") << WeatherSettings {}
                                     << "The weather is not configured: set the place-lookup address, the weather "
                                        "feed address and the application key"
                + where;
        QTest::newRow("no key") << WeatherSettings {place, feed, {}}
                                << "The weather is not configured: set the application key" + where;
        QTest::newRow("no feed") << WeatherSettings {place, {}, ApplicationKey}
                                 << "The weather is not configured: set the weather feed address" + where;
    }

    void unconfigured()
    {
        QFETCH(WeatherSettings, settings);
        QFETCH(QString, line);
        WeatherServices services(settings);
        ManualClock clock;
        WeatherFeedClient strip(services, clock, WeatherFeedParser::DayNames::Left);
        WeatherFeedClient forecast(services, clock, WeatherFeedParser::DayNames::Named);
        QSignalSpy stripFetches(&strip, &WeatherFeedClient::fetchStarted);
        QSignalSpy forecastFetches(&forecast, &WeatherFeedClient::fetchStarted);
        // Two clients asked twice each make four calls on the same services, and together they
        // must leave a single line in the log.
        for (int i = 0; i < 2; ++i) {
            strip.GetWoeid(QStringLiteral("10025"));
            forecast.GetWoeid(QStringLiteral("10025"));
        }
        QVERIFY(!strip.configured());
        QCOMPARE(stripFetches.count() + forecastFetches.count(), 0);
        QCOMPARE(Logger::CommLog().size(), 1);
        QVERIFY(logHasLine(line));
    }
};

QTEST_GUILESS_MAIN(WeatherFeedClientTest)
#include "WeatherFeedClientTest.moc"
