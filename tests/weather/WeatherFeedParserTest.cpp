/*
 * Checks how WeatherFeedParser turns a feed's bytes into a WeatherObj, including the order of its
 * display calls and the state it leaves behind when it fails. A test typically changes one piece
 * of a FeedFixture and hands the resulting XML to Parse. Parse runs the parser in its constructor
 * and keeps the weather, the display points passed and the error text, so a test can inspect a
 * partly filled result after a failure. No server, client or event loop takes part.
 */
#include "weather/WeatherFeedParser.h"

#include "FeedFixture.h"
#include "weather/WeatherError.h"

#include <QTest>

#include <cmath>

using namespace dalvo;
using namespace dalvo::test;

namespace {

// A fixed instant, 14 November 2023 at 22:13:20 UTC, keeps the results independent of the
// machine's clock. It lies years before the fixture's December 2026 dates, so it cannot be
// mistaken for one read from the feed.
const QDateTime Made = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

// Converting to UTC first lets instants given in different zones be compared as text. An invalid
// instant gets a word of its own, which a failed comparison then prints.
QString utc(const QDateTime &instant)
{
    return instant.isValid() ? instant.toUTC().toString(Qt::ISODate) : QStringLiteral("invalid");
}

// The parse of an answer, and the display points it passed, in order.
struct Parse
{
    // The members are initialised before this body runs, so the callbacks can append to points and
    // the parser can fill weather straight away.
    explicit Parse(const QByteArray &answer, WeatherFeedParser::DayNames names = WeatherFeedParser::DayNames::Named)
    {
        const WeatherFeedParser::DisplayPoints display {
            [this] { points << QStringLiteral("current"); },
            [this] { points << QStringLiteral("picture"); },
            [this] { points << QStringLiteral("forecast"); },
        };
        try {
            // The parser fills weather as it goes, so whatever it read before throwing stays there
            // for the tests. A WeatherError becomes text in error; an exception of another type
            // leaves the constructor.
            WeatherFeedParser::parse(answer, weather, Made, names, display);
        } catch (const WeatherError &failure) {
            error = failure.message();
        }
    }

    WeatherObj weather {Made};
    QStringList points;
    QString error;
};

} // namespace

class WeatherFeedParserTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryField()
    {
        const Parse parse(FeedFixture().xml());
        QCOMPARE(parse.error, QString());
        QCOMPARE(parse.points, QStringList({"current", "picture", "forecast"}));
        const WeatherObj &w = parse.weather;
        QCOMPARE(w.link, QStringLiteral("http://weather.example.org/NYC"));
        QCOMPARE(w.description, QStringLiteral("Weather for New York"));
        QCOMPARE(w.language, QStringLiteral("en-us"));
        QCOMPARE(utc(w.date), QStringLiteral("2026-12-22T05:52:00Z"));
        QCOMPARE(w.timeToLive, 60.0);
        QCOMPARE(w.location.city, QStringLiteral("New York"));
        QCOMPARE(w.location.region, QStringLiteral("NY"));
        QCOMPARE(w.location.country, QStringLiteral("United States"));
        QCOMPARE(w.location.latitude, 40.8);
        QCOMPARE(w.location.longitude, -73.97);
        QCOMPARE(w.units.temperature, QStringLiteral("F"));
        QCOMPARE(w.units.distance, QStringLiteral("mi"));
        QCOMPARE(w.units.pressure, QStringLiteral("in"));
        QCOMPARE(w.units.speed, QStringLiteral("mph"));
        QCOMPARE(w.current.wind.chill, 39.0);
        QCOMPARE(w.current.wind.direction, 270.0);
        QCOMPARE(w.current.wind.speed, 9.0);
        QCOMPARE(w.current.atmosphere.humidity, 62.0);
        QCOMPARE(w.current.atmosphere.visibility, 10.0);
        QCOMPARE(w.current.atmosphere.pressure, 30.12);
        // The condition's day at the astronomy's times, in the condition's zone.
        QCOMPARE(utc(w.current.astronomy.sunrise), QStringLiteral("2026-12-21T15:16:00Z"));
        // In UTC the sunset falls on the 22nd and the sunrise on the 21st, though both belong to
        // one local day. Day and time must therefore be joined in the condition's zone before the
        // conversion to UTC.
        QCOMPARE(utc(w.current.astronomy.sunset), QStringLiteral("2026-12-22T00:32:00Z"));
        QCOMPARE(w.current.description, QStringLiteral("Cloudy"));
        QCOMPARE(w.current.temperature, 45.0);
        QCOMPARE(w.current.code, 26.0);
        QCOMPARE(w.forecast.size(), 5);
        const ForecastConditions &second = w.forecast.at(1);
        QCOMPARE(utc(second.date), QStringLiteral("2026-12-22T08:00:00Z"));
        // 22 December 2026 is a Tuesday, so "Thu" shows that the name is taken from the feed's
        // text and not worked out from the date.
        QCOMPARE(second.dateStr, QStringLiteral("Thu"));
        QCOMPARE(second.low, 36.0);
        QCOMPARE(second.high, 48.0);
        QCOMPARE(second.description, QStringLiteral("Showers"));
        QCOMPARE(second.code, 11.0);
        QCOMPARE(w.forecast.at(4).dateStr, QStringLiteral("Sun"));
    }

    // With DayNames::Left the five days are still read, but dateStr stays unset instead of holding
    // a name such as "Thu".
    void theStripsClientLeavesDayNamesUnset()
    {
        const Parse parse(FeedFixture().xml(), WeatherFeedParser::DayNames::Left);
        QCOMPARE(parse.weather.forecast.size(), 5);
        QVERIFY(!parse.weather.forecast.at(0).dateStr.has_value());
    }

    void pictureAddresses_data()
    {
        // This goes into the feed as raw XML. Rows with markup wrap it in CDATA, so that the
        // parser receives the img tag as text and not as a child element.
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("current");
        // The second day's code is 11.
        QTest::addColumn<QString>("secondDay");
        QTest::newRow("the feed's own") << "<![CDATA[<img src=\"http://l.example.org/a/52/26.gif\"/><br />]]>"
                                        << "http://l.example.org/a/52/26.gif"
                                        << "http://l.example.org/a/52/11.gif";
        QTest::newRow("other attributes first, the first img counts")
            << "<![CDATA[Now <img alt=\"x\" src=\"http://p.example.org/pics/28.png\" width=\"52\"> <img "
               "src=\"http://p.example.org/other.gif\">]]>"
            << "http://p.example.org/pics/28.png"
            << "http://p.example.org/pics/11.gif";
        QTest::newRow("single quotes give no address") << "<![CDATA[<img src='http://p.example.org/a/1.gif'/>]]>"
                                                       << ""
                                                       << "11.gif";
        QTest::newRow("no img tag") << "Cloudy, 45 F"
                                    << ""
                                    << "11.gif";
        // The last ">" belongs to the CDATA terminator and not to the text, so the tag has no
        // closing bracket and yields no address although its src is complete.
        QTest::newRow("an img tag that never closes") << "<![CDATA[<img src=\"http://p.example.org/a/1.gif\"]]>"
                                                      << ""
                                                      << "11.gif";
        // The tag ends after the alt attribute, and the search for src must stop there instead of
        // running on into the text behind it.
        QTest::newRow("src outside the tag") << "<![CDATA[<img alt=\"x\"> src=\"http://p.example.org/a/1.gif\"]]>"
                                             << ""
                                             << "11.gif";
    }

    void pictureAddresses()
    {
        QFETCH(QString, description);
        QFETCH(QString, current);
        QFETCH(QString, secondDay);
        FeedFixture feed;
        feed.itemDescription = description;
        const Parse parse(feed.xml());
        QCOMPARE(parse.error, QString());
        QCOMPARE(parse.weather.current.imageURL, current);
        QCOMPARE(parse.weather.forecast.at(1).imageURL, secondDay);
    }

    void rising_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("rising"); // "unset": none
        QTest::newRow("0") << "rising=\"0\""
                           << "steady";
        QTest::newRow("1") << "rising=\"1\""
                           << "rising";
        QTest::newRow("2") << "rising=\"2\""
                           << "falling";
        // A code outside 0 to 2 is no error and does not count as steady. It leaves the value
        // unset, just as an empty or absent attribute does.
        QTest::newRow("3") << "rising=\"3\""
                           << "unset";
        QTest::newRow("empty") << "rising=\"\""
                               << "unset";
        QTest::newRow("absent") << ""
                                << "unset";
    }

    void rising()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, rising);
        FeedFixture feed;
        feed.rising = attribute;
        const Parse parse(feed.xml());
        QCOMPARE(parse.weather.current.atmosphere.rising.value_or(QStringLiteral("unset")), rising);
    }

    void temperature_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<double>("temperature");
        QTest::newRow("whole") << "temp=\"45\"" << 45.0;
        QTest::newRow("below zero with a fraction") << "temp=\"-3.5\"" << -3.5;
        // A missing or empty attribute reads as 0, while text that is no number reads as NaN.
        // Neither stops the parse, which the test confirms by expecting all three display points.
        QTest::newRow("absent") << "" << 0.0;
        QTest::newRow("empty") << "temp=\"\"" << 0.0;
        QTest::newRow("no number") << "temp=\"warm\"" << qQNaN();
    }

    void temperature()
    {
        QFETCH(QString, attribute);
        QFETCH(double, temperature);
        FeedFixture feed;
        feed.temp = attribute;
        const Parse parse(feed.xml());
        QCOMPARE(parse.points.size(), 3);
        const double parsed = parse.weather.current.temperature;
        // NaN is unequal to everything, itself included, so the row that expects it needs isnan.
        // The other rows can be compared exactly, since 45, -3.5 and 0 have exact binary forms.
        QVERIFY2(std::isnan(temperature) ? std::isnan(parsed) : parsed == temperature,
                 qPrintable(QString::number(parsed)));
    }

    void aBuildDateOfFewerThanFiveWordsStopsBeforeAnythingShows()
    {
        FeedFixture feed;
        // Three words, where the parser needs at least five.
        feed.lastBuildDate = QStringLiteral("City not found");
        const Parse parse(feed.xml());
        QVERIFY(parse.error.contains(QLatin1String("fewer than five words")));
        QCOMPARE(parse.points, QStringList());
        // The steps before it ran, none after it.
        QCOMPARE(parse.weather.link, QStringLiteral("http://weather.example.org/NYC"));
        // The fixture's ttl is 60, so NaN shows that this field was never reached.
        QVERIFY(std::isnan(parse.weather.timeToLive));
        QVERIFY(!parse.weather.current.description.has_value());
    }

    void refusedAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        FeedFixture withDtd;
        // Ten references to a ten-letter entity make b 100 characters long, yet the prolog itself
        // never uses b. The rest is the ordinary fixture, so the declaration alone has to cause
        // the refusal.
        withDtd.prolog = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                                        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>");
        QTest::newRow("document type declaration") << withDtd.xml();
        QTest::newRow("no XML") << QByteArray("<html><body>Service unavailable");
        QTest::newRow("empty") << QByteArray();
    }

    void refusedAnswers()
    {
        QFETCH(QByteArray, answer);
        const Parse parse(answer);
        QVERIFY(!parse.error.isEmpty());
        QCOMPARE(parse.points, QStringList());
        // Not even the link is set, unlike after a short build date: the refusal comes before the
        // first field is filled.
        QVERIFY(!parse.weather.link.has_value());
    }

    void vocabulariesAreMatchedByTheRootsBindings()
    {
        FeedFixture feed;
        // An arbitrary URI shows that the parser goes by what the root binds and not by one fixed
        // address.
        feed.yweatherUri = QStringLiteral("urn:any:weather");
        const QByteArray bound = feed.xml();
        QCOMPARE(Parse(bound).weather.current.description, QStringLiteral("Cloudy"));
        // The same prefix bound elsewhere on the element is another vocabulary.
        QByteArray rebound = bound;
        rebound.replace("<yweather:condition ", "<yweather:condition xmlns:yweather=\"urn:other\" ");
        const Parse other(rebound);
        // Set but empty: the element no longer matches, and a missing condition gives an empty
        // description, not an unset one.
        QCOMPARE(other.weather.current.description, QStringLiteral(""));
        // The sunrise takes its day from the condition, so it is lost too, although the astronomy
        // element itself is unchanged.
        QVERIFY(!other.weather.current.astronomy.sunrise.isValid());
    }

    void deepNestingIsReadWithoutKeepingIt()
    {
        // The number 60 sits inside 200,000 nested elements and must still be read as the text of
        // ttl. A reader that called itself for each level would need as many stack frames.
        const int depth = 200'000;
        QByteArray deep = FeedFixture().xml();
        deep.replace("<ttl>60</ttl>",
                     "<ttl>" + QByteArray("<a>").repeated(depth) + "60" + QByteArray("</a>").repeated(depth)
                         + "</ttl>");
        const Parse parse(deep);
        QCOMPARE(parse.error, QString());
        QCOMPARE(parse.weather.timeToLive, 60.0);
    }
};

QTEST_GUILESS_MAIN(WeatherFeedParserTest)
#include "WeatherFeedParserTest.moc"
