/*
 * Drives the whole client through its window to check how the weather is shown, once with
 * simulated services that answer and once with none configured. The first test follows one visit:
 * it waits for a temperature, finds the strip, taps it, looks through the forecast and goes back.
 * The second opens the forecast through the hub, as the strip is hidden there. Both compare core
 * objects with QML items, so a change has to settle before the items are looked up.
 */
#include "HouseRigs.h"
#include "LogLines.h"
#include "log/Logger.h"
#include "weather/WeatherForecastView.h"

#include <QAccessible>
#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

const QString HouseXml = QStringLiteral(
    "<Devices><Device><ID>1</ID><LOCATION>Hallway</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN>"
    "<GID>2</GID></Device></Devices>");

// Also finds hidden items, which UiRig::find() skips together with all they contain. The tests
// need it to tell an item that exists but is hidden from one that is not there.
QQuickItem *anywhere(UiRig &rig, const QString &objectName)
{
    return rig.window()->findChild<QQuickItem *>(objectName);
}

} // namespace

class WeatherUiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The log is shared by the tests, so it is emptied before each one and the count of entries
    // below starts from zero.
    void init() { Logger::clear(); }

    void theSimulatedWeatherShowsOnTheStripAndOpensTheForecast()
    {
        SimulatedRig simulated;
        QVERIFY(simulated.start());
        UiRig &rig = simulated.rig;
        Weather *weather = rig.hub().weather();
        // The answer arrives through the event loop, so this polls instead of checking once.
        QTRY_VERIFY(!weather->temperature().isEmpty());
        QVERIFY(rig.settled());
        QQuickItem *temperature = rig.find(QStringLiteral("TempHeader"));
        QVERIFY(temperature);
        QCOMPARE(textOf(temperature), weather->temperature());
        QVERIFY(rig.find(QStringLiteral("TempHeaderTrailer")));
        // The picture comes over http from the simulated services.
        QTRY_VERIFY(rig.find(QStringLiteral("WeatherImage")));
        QQuickItem *strip = rig.find(QStringLiteral("WeatherControl"));
        QVERIFY(strip->width() >= 48 && strip->height() >= 48);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(strip);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name),
                 QStringLiteral("Weather: %1 °F, %2, tap for the forecast")
                     .arg(weather->temperature(), weather->condition()));
        // The strip is the first stop of the keyboard's walk through the home screen.
        QTest::keyClick(rig.window(), Qt::Key_Tab);
        QCOMPARE(rig.window()->activeFocusItem(), strip);

        QVERIFY(rig.tap(strip));
        QCOMPARE(rig.hub().screens()->depth(), 1);
        auto *forecast = qobject_cast<WeatherForecastView *>(rig.hub().screens()->top());
        QVERIFY(forecast);
        QCOMPARE(forecast->zipCode(), rig.hub().zipCode());
        QTRY_VERIFY(!forecast->forecastLines().constLast().isEmpty());
        QVERIFY(rig.settled());
        QQuickItem *current = rig.find(QStringLiteral("CC"));
        QVERIFY(textOf(current).endsWith(weather->temperature() + QStringLiteral(" F ")));
        // The object names count from 1, so the loop runs up to and including DayCount.
        for (int day = 1; day <= WeatherForecastView::DayCount; ++day)
            QVERIFY2(rig.find(QStringLiteral("F%1").arg(day)), qPrintable(QString::number(day)));

        QVERIFY(rig.tap(rig.find(QStringLiteral("backLabel"))));
        QCOMPARE(rig.hub().screens()->depth(), 0);
    }

    void anUnconfiguredClientShowsNoWeatherAndSaysWhyOnce()
    {
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        UiRig &rig = served.rig;
        // The house details have asked the strip for the weather.
        QVERIFY(rig.hub().weather()->trailerVisible());
        QQuickItem *strip = anywhere(rig, QStringLiteral("weatherStrip"));
        QVERIFY(strip && !strip->isVisible());
        QVERIFY(!anywhere(rig, QStringLiteral("WeatherControl")));

        rig.hub().NavigatorWeatherForecastView(rig.hub().zipCode());
        QVERIFY(rig.settled());
        QCOMPARE(textOf(rig.find(QStringLiteral("CC"))), QStringLiteral("The weather is not configured."));
        QVERIFY(!rig.find(QStringLiteral("ForecastHeader")));
        // The strip has asked for the weather and so has the forecast screen, yet they must leave
        // one entry between them.
        QCOMPARE(logEntriesWith(QStringLiteral("The weather is not configured")), 1);
    }
};

QTEST_MAIN(WeatherUiTest)
#include "WeatherUiTest.moc"
