/*
 * Checks the texts that WeatherForecastView shows, from a real client down to a loopback server.
 * ForecastRig.open builds the view, which starts a fetch by itself, and waits until that first
 * answer has filled the forecast lines. Tests that need other weather then pass a feed straight to
 * the client's WeatherLoaded and compare the lines at once, without another request. They must
 * open the rig first, because an answer still on its way could overwrite the injected feed.
 */
#include "weather/WeatherForecastView.h"

#include "WeatherRig.h"
#include "weather/WeatherError.h"

#include <QSignalSpy>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

// A forecast screen that has fetched the rig's weather once, its client
// within reach.
struct ForecastRig
{
    // Keeps a plain pointer to the client before ownership moves into the view; the pointer is
    // good for as long as the view lives. Returns false if the last line is still empty when
    // qWaitFor times out. constLast needs a list that is not empty, which holds because the view
    // starts out with DayCount empty lines.
    [[nodiscard]] bool open()
    {
        auto owned = rig.makeClient();
        client = owned.get();
        view = std::make_unique<WeatherForecastView>(std::move(owned), QStringLiteral("10025"));
        return QTest::qWaitFor([this] { return !view->forecastLines().constLast().isEmpty(); });
    }

    // Declared before the view so that it is destroyed after it: the client inside the view uses
    // the rig's services and clock.
    WeatherRig rig;
    WeatherFeedClient *client = nullptr;
    std::unique_ptr<WeatherForecastView> view;
};

} // namespace

class WeatherForecastViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so errorLines counts the errors of one run alone.
    void init() { Logger::clear(); }

    void fetchesOnceWhenItOpens()
    {
        ForecastRig f;
        QVERIFY(f.open());
        // Comparing the whole list proves both the order and the absence of repeats: the lookup
        // turns 10025 into place 2459115, and the feed request then carries that number.
        QCOMPARE(f.rig.targets,
                 QStringList({QStringLiteral("/geo/v1/places.q('10025')?appid=") + ApplicationKey,
                              QStringLiteral("/weather/forecastrss?w=2459115")}));
        QCOMPARE(f.view->currentConditions(), QStringLiteral("Cloudy, 45 F "));
        QCOMPARE(f.view->pictureUrl(), QUrl(QStringLiteral("http://pictures.example.org/a/52/26.gif")));
        QCOMPARE(f.view->forecastLines(),
                 QStringList({"      Wed - Cloudy. \r\t\tHigh 50 Low 38", "      Thu - Showers. \r\t\tHigh 48 Low 36",
                              "      Fri - Sunny. \r\t\tHigh 41 Low 30", "      Sat - Snow. \r\t\tHigh 40 Low 29",
                              "      Sun - Partly Cloudy. \r\t\tHigh 44 Low 31"}));
        QCOMPARE(errorLines(), 0);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("temp");
        // The pieces are name, date, low, high, description and code. The low comes first here but
        // last in the line shown: "-2.50|10.0" becomes "High 10 Low -2.5".
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("currentConditions");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("numbers in their shortest form") << "temp=\"45.0\""
                                                        << "Mon|1 Jan 2027|-2.50|10.0|Cloudy|26"
                                                        << "Cloudy, 45 F "
                                                        << "      Mon - Cloudy. \r\t\tHigh 10 Low -2.5";
        QTest::newRow("absent numbers are 0") << ""
                                              << "Mon|1 Jan 2027|||Fair|34"
                                              << "Cloudy, 0 F "
                                              << "      Mon - Fair. \r\t\tHigh 0 Low 0";
        QTest::newRow("whatever the feed's unit, F") << "temp=\"7\""
                                                     << "Mon|1 Jan 2027|3|9|Rain|12"
                                                     << "Cloudy, 7 F "
                                                     << "      Mon - Rain. \r\t\tHigh 9 Low 3";
    }

    void lines()
    {
        QFETCH(QString, temp);
        QFETCH(QString, day);
        QFETCH(QString, currentConditions);
        QFETCH(QString, firstLine);
        ForecastRig f;
        QVERIFY(f.open());
        FeedFixture feed;
        feed.temp = temp;
        feed.days[0] = day;
        f.client->WeatherLoaded(feed.xml());
        QCOMPARE(f.view->currentConditions(), currentConditions);
        QCOMPARE(f.view->forecastLines().first(), firstLine);
    }

    void twoDaysFillTwoLinesAndLogOneError()
    {
        ForecastRig f;
        QVERIFY(f.open());
        const QStringList before = f.view->forecastLines();
        FeedFixture feed;
        feed.days = QStringList {QStringLiteral("Mon|1 Jan 2027|20|30|Snow|16"),
                                 QStringLiteral("Tue|2 Jan 2027|22|33|Fair|34")};
        f.client->WeatherLoaded(feed.xml());
        const QStringList after = f.view->forecastLines();
        QCOMPARE(after.mid(0, 2),
                 QStringList({"      Mon - Snow. \r\t\tHigh 30 Low 20", "      Tue - Fair. \r\t\tHigh 33 Low 22"}));
        // The lines without a day keep their earlier text; they are not blanked.
        QCOMPARE(after.mid(2), before.mid(2));
        // Three of the five lines lack a day, yet one error is logged, not one for each line.
        QCOMPARE(errorLines(), 1);
        // Valid indexes here are 0 and 1, so 2 is the first one past the end.
        QVERIFY_THROWS_EXCEPTION(WeatherError, f.view->MakeDayForecast(2));
    }

    void saysWhenTheWeatherIsNotConfigured()
    {
        WeatherServices services(WeatherSettings {});
        ManualClock clock;
        WeatherForecastView view(
            std::make_unique<WeatherFeedClient>(services, clock, WeatherFeedParser::DayNames::Named),
            QStringLiteral("10025"));
        // Compared right after construction with no event loop run, so the message has to be set
        // by the constructor itself.
        QCOMPARE(view.currentConditions(), QStringLiteral("The weather is not configured."));
        // The list holds DayCount empty strings; it is not an empty list.
        QCOMPARE(view.forecastLines(), QStringList(WeatherForecastView::DayCount));
    }
};

QTEST_GUILESS_MAIN(WeatherForecastViewTest)
#include "WeatherForecastViewTest.moc"
