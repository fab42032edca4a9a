/*
 * Drives a started client through its hub and through QML items found by object name, and saves
 * the window once per step. run() waits for the house, then for each step calls show, shoot() and
 * closeAll(), so the next step begins at the home screen. Waiting means running the event loop
 * inside waitFor(), so the client's timers and network replies go on meanwhile; the tour therefore
 * belongs on the GUI thread. The first failed step ends the tour, and pictures already saved stay.
 */
#include "ScreenTour.h"

#include "DalvoClient.h"
#include "messages/DebugLogView.h"
#include "setup/ServerDetails.h"
#include "setup/SetpView.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>

namespace dalvo {

ScreenTour::ScreenTour(DalvoClient &client, QString filePrefix)
    : m_client(client)
    , m_prefix(std::move(filePrefix))
{
}

bool ScreenTour::run()
{
    if (!window())
        return false;
    // The house is in once the title shows something other than a connection text.
    waitFor([this] {
        const QString title = m_client.hub().title();
        return !m_client.hub().groupTiles().isEmpty() && !title.startsWith(QLatin1String("Connect"));
    });
    for (const Step &step : steps()) {
        const bool shown = step.show();
        if (!shown)
            std::fprintf(stderr, "dalvo-screenshots: the %s screen did not show\n", qPrintable(step.name));
        // A screen that did not show is not shot, so no picture of a wrong screen is saved under
        // this name.
        const bool shot = shown && shoot(step.name);
        // Runs after a failure too, before the early return.
        closeAll();
        if (!shot)
            return false;
    }
    return true;
}

// Only builds the list; the lambdas run later, from run(). Capturing hub by reference is sound
// after this method returns, because hub is itself a reference to the client's MainView and not a
// local object.
QList<ScreenTour::Step> ScreenTour::steps()
{
    MainView &hub = m_client.hub();
    QList<Step> steps {
        {QStringLiteral("home"),
         [this, &hub] {
             // Against a house with weather, the strip shows it, picture and all.
             return !hub.weather()->configured() || waitFor([this] {
                 return isShown(QStringLiteral("TempHeader")) && isShown(QStringLiteral("WeatherImage"));
             });
         }},
        {QStringLiteral("setup"),
         [this, &hub] {
             hub.NavigatorSetupView();
             if (!waitForScreen(Screen::Kind::Setup))
                 return false;
             // The cast relies on the wait above, which has confirmed that the top screen is of
             // the Setup kind.
             auto *setup = static_cast<SetpView *>(top());
             // Through the button, which also brings the new entry into view.
             if (!press(QStringLiteral("AddButton")))
                 return false;
             // press() calls the button directly on this thread, so its handler has run by now and
             // the last entry is the new one.
             ServerDetails *added = setup->GV().last();
             added->setLocationName(QStringLiteral("Lake House"));
             added->openField(ServerDetails::IP);
             added->setIp(QStringLiteral("192.168.1.20"));
             return waitFor([added] { return added->ipOpen(); });
         }},
        {QStringLiteral("message"),
         [this, &hub] {
             // Opens the setup screen afresh, since closeAll() took it away after the step before.
             hub.NavigatorSetupView();
             return waitForScreen(Screen::Kind::Setup) && press(QStringLiteral("privacyButton"))
                 && waitForScreen(Screen::Kind::Message);
         }},
        {QStringLiteral("log"),
         [this, &hub] {
             hub.NavigatorSetupView();
             if (!waitForScreen(Screen::Kind::Setup) || !press(QStringLiteral("logButton"))
                 || !waitForScreen(Screen::Kind::Log))
                 return false;
             // As with setup, the kind was confirmed before the cast. The log text is asked for by
             // a second button on this screen, so the step waits until there is some.
             auto *log = static_cast<DebugLogView *>(top());
             return press(QStringLiteral("showLogButton")) && waitFor([log] { return !log->displayArea().isEmpty(); });
         }},
        location(QStringLiteral("Living Room"), QStringLiteral("location")),
        location(QStringLiteral("Kitchen"), QStringLiteral("location-kitchen")),
    };
    // The demo house has no irrigation, no thermostat and no weather; the
    // simulated one has thermostats 10, 17 and 14, one of each kind.
    if (!hub.IsDemoMode()) {
        steps << location(QStringLiteral("Garden"), QStringLiteral("location-garden"))
              << location(QStringLiteral("Garage"), QStringLiteral("location-garage"))
              << Step {QStringLiteral("camera"),
                       [this, &hub] {
                           // The picture may take up to 8 seconds. A top screen without the
                           // DisplayWait property would count as ready, because an invalid
                           // QVariant reads as false.
                           hub.NavigatorFullVideoView(QStringLiteral("22"));
                           return waitForScreen(Screen::Kind::FullVideo)
                               && waitFor([this] { return !top()->property("DisplayWait").toBool(); }, 8000);
                       }}
              << thermostat(&MainView::NavigatorThermostatView, QStringLiteral("10"), QStringLiteral("thermostat"),
                            Screen::Kind::Thermostat)
              << thermostat(&MainView::NavigatorThermostatCoolView, QStringLiteral("17"),
                            QStringLiteral("thermostatCool"), Screen::Kind::ThermostatCool)
              << thermostat(&MainView::NavigatorThermostatHeatView, QStringLiteral("14"),
                            QStringLiteral("thermostatHeat"), Screen::Kind::ThermostatHeat)
              << Step {QStringLiteral("weather"), [this, &hub] {
                           // The forecast counts as complete when its last line has text.
                           // constLast() requires a list with at least one entry, so forecastLines
                           // must not be empty once the screen shows.
                           hub.NavigatorWeatherForecastView(hub.zipCode());
                           return waitForScreen(Screen::Kind::WeatherForecast) && waitFor([this] {
                                      return !top()->property("forecastLines").toStringList().constLast().isEmpty()
                                          && isShown(QStringLiteral("WeatherImage"));
                                  });
                       }};
    }
    return steps;
}

// The member pointer lets one method serve the three kinds of thermostat view. The lambda copies
// the id, because the argument may be a temporary that is gone when the step runs.
ScreenTour::Step ScreenTour::thermostat(void (MainView::*open)(const QString &), const QString &id,
                                        const QString &picture, Screen::Kind kind)
{
    return {picture, [this, open, id, kind] {
                (m_client.hub().*open)(id);
                return waitForScreen(kind)
                    && waitFor([this] { return !top()->property("currentTemperature").toString().isEmpty(); });
            }};
}

ScreenTour::Step ScreenTour::location(const QString &location, const QString &picture)
{
    return {picture, [this, location] {
                MainView &hub = m_client.hub();
                hub.openLocation(location);
                if (!waitForScreen(Screen::Kind::Location))
                    return false;
                if (hub.IsDemoMode())
                    return true;
                // Against a house, wait until every control has its first status.
                const auto controls = top()->property("DevicesList").value<QList<QObject *>>();
                // The list is read once, so controls added later are not waited for. An empty list
                // passes at once, as all_of is true for it.
                return waitFor(
                    [controls] {
                        return std::all_of(controls.begin(), controls.end(), [](const QObject *control) {
                            // A property the control lacks comes back invalid and does not hold up
                            // the step. A control with enabled true but pictureShown false keeps
                            // the wait going; one with enabled true and no pictureShown is ready.
                            const QVariant enabled = control->property("enabled");
                            const QVariant shown = control->property("pictureShown");
                            return (!enabled.isValid() || enabled.toBool()) && (!shown.isValid() || shown.toBool());
                        });
                    },
                    8000);
            }};
}

// Calls the condition many times, so it must be cheap and free of side effects. Even a condition
// that holds from the start costs the 300 ms of settling; a failed one takes about 5.3 seconds
// with the default timeout.
bool ScreenTour::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    // The 20 ms limit on each round of events lets the deadline be tested even under a steady
    // stream of them.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Let animations and bindings settle before the picture.
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked again after settling, so a state that was reached and then lost counts as a failure.
    return condition();
}

// The hub's screen list and the QML stack must agree: one open screen means a stack depth of 2, a
// message above setup 3. While the stack is busy a transition is running, and a picture would
// catch two screens halfway.
bool ScreenTour::waitForScreen(Screen::Kind kind)
{
    auto *stack = window()->findChild<QQuickItem *>(QStringLiteral("screenStack"));
    return waitFor([this, stack, kind] {
        // The stack view holds the home screen below the hub's screens.
        return top() && top()->kind() == kind && stack && !stack->property("busy").toBool()
            && stack->property("depth").toInt() == m_client.hub().screens()->depth() + 1;
    });
}

// True means only that the call was made, so callers wait for its effect afterwards. False means
// no visible item has that name, or it has no clicked to invoke.
bool ScreenTour::press(const QString &objectName)
{
    // Screens that closed may linger a moment, hidden.
    for (QQuickItem *button : window()->findChildren<QQuickItem *>(objectName)) {
        if (button->isVisible())
            return QMetaObject::invokeMethod(button, "clicked");
    }
    return false;
}

// isVisible() takes the parents into account, so an item inside a hidden screen does not count
// although it is still found.
bool ScreenTour::isShown(const QString &objectName) const
{
    const QList<QQuickItem *> items = window()->findChildren<QQuickItem *>(objectName);
    return std::any_of(items.begin(), items.end(), [](const QQuickItem *item) { return item->isVisible(); });
}

// waitForScreen() allows for null here; the steps use the result only after that wait has
// succeeded.
Screen *ScreenTour::top() const
{
    return m_client.hub().screens()->top();
}

// The suffix makes QImage write PNG. A prefix of "out/demo-phone" and the screen "setup" give
// "out/demo-phone-setup.png"; a file of that name is replaced. Only paths of saved pictures go to
// stdout.
bool ScreenTour::shoot(const QString &screen)
{
    const QString path = m_prefix + u'-' + screen + QStringLiteral(".png");
    if (!window()->grabWindow().save(path)) {
        std::fprintf(stderr, "dalvo-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Empties the hub's list first, then waits for the QML stack to come down to the home screen
// alone, so the next step does not start in a closing transition.
void ScreenTour::closeAll()
{
    ScreenStack *screens = m_client.hub().screens();
    while (screens->depth() > 0)
        screens->close();
    auto *stack = window()->findChild<QQuickItem *>(QStringLiteral("screenStack"));
    waitFor([stack] { return stack && stack->property("depth").toInt() == 1 && !stack->property("busy").toBool(); });
}

QQuickWindow *ScreenTour::window() const
{
    return m_client.window();
}

} // namespace dalvo
