/*
 * Checks the Weather strip: when it fetches, what it shows and which of its parts are visible.
 * StripRig gives the strip a client, a manual clock and a function that returns the postal code.
 * Most tests pass a feed directly to the client through parse and look at the strip right
 * afterwards, while the timer test moves the clock by hand. The last test alone lets the event
 * loop run, so that a refresh travels through the place lookup and the feed on the loopback
 * server.
 */
#include "weather/Weather.h"

#include "LogLines.h"
#include "WeatherRig.h"

#include <QSignalSpy>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

// A strip on the rig's services, its client within reach.
struct StripRig
{
    // The strip gets a function and not a fixed postal code, so a later change to zipCode reaches
    // the next fetch. That function holds this, so the rig must stay where it was constructed.
    StripRig()
    {
        auto owned = rig.makeClient(WeatherFeedParser::DayNames::Left);
        client = owned.get();
        strip = std::make_unique<Weather>(std::move(owned), rig.clock, [this] { return zipCode; });
    }

    void parse(const FeedFixture &feed) { client->WeatherLoaded(feed.xml()); }

    // The strip is declared last and so destroyed first, while the services, clock and postal code
    // it relies on still exist.
    WeatherRig rig;
    QString zipCode = QStringLiteral("10025");
    WeatherFeedClient *client = nullptr;
    std::unique_ptr<Weather> strip;
};

// Temperature shown, and which of temperature, trailer and picture show.
QString display(const Weather &strip)
{
    return strip.temperature() + u'|' + (strip.temperatureVisible() ? u'T' : u'-')
        + (strip.trailerVisible() ? u'T' : u'-') + (strip.pictureVisible() ? u'P' : u'-');
}

} // namespace

class WeatherTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Logger::clear(); }

    void refreshesEveryPeriodInVirtualTime()
    {
        StripRig s;
        QSignalSpy fetches(s.client, &WeatherFeedClient::fetchStarted);
        // No timer runs before the first RefreshWeather, so a whole period passes without a fetch.
        s.rig.clock.advance(Weather::delay);
        QCOMPARE(fetches.count(), 0);

        s.strip->RefreshWeather();
        QCOMPARE(fetches.count(), 1);
        s.rig.clock.advance(100'000);
        s.zipCode = QStringLiteral("90210");
        s.strip->RefreshWeather();
        QCOMPARE(fetches.count(), 2);
        // The second call restarted the period.
        s.rig.clock.advance(Weather::delay - 1);
        QCOMPARE(fetches.count(), 2);
        s.rig.clock.advance(1);
        QCOMPARE(fetches.count(), 3);
        // The fetch made by the timer uses the postal code set after the first refresh, not the
        // one the strip began with.
        QCOMPARE(fetches.last().at(0).toString(), QStringLiteral("90210"));
        QVERIFY(logHasLine(QStringLiteral("Timer pop refreshing weather details")));
        // Clear leaves the timer running.
        s.strip->Clear();
        // The pop before Clear also started the next period, so one more full delay brings the
        // fourth fetch.
        s.rig.clock.advance(Weather::delay);
        QCOMPARE(fetches.count(), 4);
    }

    void temperature_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "temp=\"45\""
                               << "45";
        QTest::newRow("fraction") << "temp=\"45.50\""
                                  << "45.5";
        QTest::newRow("below zero") << "temp=\"-3\""
                                    << "-3";
        QTest::newRow("absent") << ""
                                << "0";
        // Text that is no number is shown as "NaN", while an absent attribute is shown as 0.
        QTest::newRow("no number") << "temp=\"n/a\""
                                   << "NaN";
    }

    void temperature()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, shown);
        StripRig s;
        FeedFixture feed;
        feed.temp = attribute;
        s.parse(feed);
        QCOMPARE(s.strip->temperature(), shown);
    }

    void picture_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QUrl>("loaded");
        QTest::newRow("http") << "http://p.example.org/a/26.gif" << QUrl("http://p.example.org/a/26.gif");
        QTest::newRow("https") << "https://p.example.org/a/26.gif" << QUrl("https://p.example.org/a/26.gif");
        // From here on the rows expect an empty QUrl: an address in the feed may name a web
        // picture by http or https, but no local file, built-in resource, inline data or address
        // without a scheme.
        QTest::newRow("a file of the device") << "file:///etc/passwd" << QUrl();
        QTest::newRow("the application's resources") << "qrc:/Dalvo/qml/Main.qml" << QUrl();
        QTest::newRow("inline data") << "data:image/gif;base64,R0lGODlhAQABAAAAACw=" << QUrl();
        QTest::newRow("no scheme") << "//p.example.org/a/26.gif" << QUrl();
    }

    void picture()
    {
        QFETCH(QString, address);
        QFETCH(QUrl, loaded);
        StripRig s;
        FeedFixture feed;
        feed.itemDescription = QStringLiteral("<![CDATA[<img src=\"%1\"/>]]>").arg(address);
        s.parse(feed);
        QCOMPARE(s.strip->pictureUrl(), loaded);
    }

    void clearShowAndRefresh()
    {
        StripRig s;
        // Before any weather arrives the temperature counts as visible although its text is empty;
        // the trailer and the picture are hidden.
        QCOMPARE(display(*s.strip), QStringLiteral("|T--"));
        s.strip->RefreshWeather();
        s.parse(FeedFixture());
        QCOMPARE(display(*s.strip), QStringLiteral("45|TTP"));

        s.strip->Clear();
        QCOMPARE(display(*s.strip), QStringLiteral("|T--"));
        // A later parse shows the temperature and the trailer; the picture
        // takes its new address but stays hidden until the next refresh.
        FeedFixture later;
        later.temp = QStringLiteral("temp=\"47\"");
        later.itemDescription = QStringLiteral("<![CDATA[<img src=\"http://p.example.org/a/32.gif\"/>]]>");
        s.parse(later);
        QCOMPARE(display(*s.strip), QStringLiteral("47|TT-"));
        QCOMPARE(s.strip->pictureUrl(), QUrl(QStringLiteral("http://p.example.org/a/32.gif")));
        // The picture comes back as soon as the refresh is called, before a new answer has been
        // parsed.
        s.strip->RefreshWeather();
        QCOMPARE(display(*s.strip), QStringLiteral("47|TTP"));

        // Show(false) hides all three parts but keeps the text, so Show(true) can bring back the
        // same display without a fetch.
        s.strip->Show(false);
        QCOMPARE(display(*s.strip), QStringLiteral("47|---"));
        s.strip->Show(true);
        QCOMPARE(display(*s.strip), QStringLiteral("47|TTP"));
    }

    void aFailedParseKeepsWhatShows()
    {
        StripRig s;
        s.parse(FeedFixture());
        FeedFixture failing;
        // This build date makes the parse fail before the temperature is displayed, so the 99 set
        // below must never appear and the 45 stays.
        failing.lastBuildDate = QString();
        failing.temp = QStringLiteral("temp=\"99\"");
        s.parse(failing);
        QCOMPARE(s.strip->temperature(), QStringLiteral("45"));
        QCOMPARE(errorLines(), 1);
    }

    void aTapAsksForTheForecastAlsoWhenEmpty()
    {
        StripRig s;
        QSignalSpy asked(s.strip.get(), &Weather::forecastRequested);
        // The tap comes before any refresh or parse, so the postal code must come from the
        // function and not from an earlier fetch.
        s.strip->tap();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).toString(), QStringLiteral("10025"));
    }

    void showsTheWeatherTheServicesSend()
    {
        StripRig s;
        s.strip->RefreshWeather();
        // QTRY_COMPARE runs the event loop until both requests are answered. The picture address
        // and the condition are then compared without waiting, so they must be in place once the
        // temperature shows.
        QTRY_COMPARE(s.strip->temperature(), QStringLiteral("45"));
        QCOMPARE(s.strip->pictureUrl(), QUrl(QStringLiteral("http://pictures.example.org/a/52/26.gif")));
        QCOMPARE(s.strip->condition(), QStringLiteral("Cloudy"));
        QTRY_VERIFY(s.strip->trailerVisible());
    }
};

QTEST_GUILESS_MAIN(WeatherTest)
#include "WeatherTest.moc"
