#include "HubRig.h"
#include "LogLines.h"
#include "WeatherRig.h"
#include "weather/Weather.h"
#include "weather/WeatherForecastView.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

int timerPops()
{
    return logEntriesWith(QStringLiteral(" - Timer pop refreshing weather details\r\n"));
}

// A hub whose strip fetches from loopback weather services.
struct WeatherHub
{
    WeatherHub()
    {
        hub.useWeather(*weather.services);
        hub.Start();
    }

    // The place lookups the services were asked for, as their postal codes.
    QStringList lookedUp() const
    {
        QStringList zipCodes;
        for (const QString &target : weather.targets) {
            if (target.contains(QLatin1String("/v1/places.q(")))
                zipCodes << target.section(u'\'', 1, 1);
        }
        return zipCodes;
    }

    // The services outlive the hub.
    WeatherRig weather;
    HubRig house;
    MainView &hub = house.hub;
    ManualClock &clock = house.clock;
};

} // namespace

class MainViewWeatherTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void houseDetailsRefreshTheStripAndRestartItsPeriod()
    {
        WeatherHub rig;
        Weather *strip = rig.hub.weather();
        QVERIFY(strip);
        // The demo house sets a postal code but fetches nothing.
        QVERIFY(!strip->trailerVisible());
        QCOMPARE(timerPops(), 0);

        rig.hub.ProcessServerMessage(QStringLiteral("4=Elm Street,10025"));
        QTRY_COMPARE(strip->temperature(), QStringLiteral("45"));
        QVERIFY(strip->trailerVisible() && strip->pictureVisible());
        QCOMPARE(rig.lookedUp(), QStringList {QStringLiteral("10025")});

        rig.clock.advance(100'000);
        rig.hub.ProcessServerMessage(QStringLiteral("4=Elm Street,90210"));
        QVERIFY(rig.weather.waitForRequests(4));
        // The second refresh restarted the period: no tick where the first
        // period would have ended.
        rig.clock.advance(Weather::delay - 1);
        QCOMPARE(timerPops(), 0);
        rig.clock.advance(1);
        QCOMPARE(timerPops(), 1);
        QVERIFY(rig.weather.waitForRequests(6));
        QCOMPARE(rig.lookedUp(), (QStringList {"10025", "90210", "90210"}));

        // A new connection empties the strip; its timer goes on.
        rig.hub.Connect();
        QCOMPARE(strip->temperature(), QString());
        QVERIFY(!strip->trailerVisible() && !strip->pictureVisible());
        rig.clock.advance(Weather::delay);
        QCOMPARE(timerPops(), 2);
    }

    void aTapOpensTheForecastForThePostalCode()
    {
        WeatherHub rig;
        rig.hub.ProcessServerMessage(QStringLiteral("4=Elm Street,90210"));
        rig.hub.weather()->tap();
        QCOMPARE(rig.hub.screens()->depth(), 1);
        auto *forecast = qobject_cast<WeatherForecastView *>(rig.hub.screens()->top());
        QVERIFY(forecast);
        QCOMPARE(forecast->zipCode(), QStringLiteral("90210"));
        QTRY_VERIFY(!forecast->forecastLines().constFirst().isEmpty());
    }

    void aHubWithoutWeatherHasNoStripAndOpensNoForecast()
    {
        HubRig rig;
        rig.hub.Start();
        QVERIFY(!rig.hub.weather());
        rig.hub.NavigatorWeatherForecastView(QStringLiteral("10025"));
        QCOMPARE(rig.hub.screens()->depth(), 0);
    }
};

QTEST_GUILESS_MAIN(MainViewWeatherTest)
#include "MainViewWeatherTest.moc"
