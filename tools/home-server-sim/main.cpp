/*
 * Runs a simulated house as a console program. It reads the options and the house file, lets
 * options override the name and postal code, then opens the camera ports, the house server and the
 * weather server in that order. Bad options or a bad house end it with 2, a port that cannot be
 * opened with 1. Once everything listens, the addresses go to stdout and the event loop serves
 * requests. The servers are locals of main, so they live until exec() returns.
 */
#include "HouseFile.h"
#include "HouseState.h"
#include "SimCamera.h"
#include "SimCommandLine.h"
#include "SimHttpServer.h"
#include "SimLog.h"
#include "SimServer.h"
#include "SimWeather.h"
#include "SimWeatherServer.h"
#include "time/SystemClock.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Hands back the exit code, so a caller can report and leave in one statement.
int fail(const QString &problem)
{
    std::fprintf(stderr, "home-server-sim: %s\nTry 'home-server-sim --help'.\n", qPrintable(problem));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace dalvo::sim;
    // Camera pictures are drawn with text, which needs the GUI application;
    // a console program wants no window system for it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor chooses the platform plugin, so the variable has to be set before this line.
    // A value from outside wins, even an empty one.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("home-server-sim"));
    qSetMessagePattern(QStringLiteral("%{time hh:mm:ss.zzz} %{message}"));

    // Needs the application object, which has by now taken out Qt's own options such as -platform.
    const SimCommandLine options = SimCommandLine::parse(QCoreApplication::arguments());
    if (!options.error.isEmpty())
        return fail(options.error);
    if (options.helpRequested) {
        std::fputs(qPrintable(SimCommandLine::helpText()), stdout);
        return 0;
    }

    QString error;
    std::optional<HouseFile> house = HouseFile::readFile(options.housePath, &error);
    if (!house)
        return fail(error);
    if (!options.name.isEmpty())
        house->setName(options.name);
    if (!options.zip.isEmpty())
        house->setZip(options.zip);
    // Checked after the overrides, so a name or postal code from the command line is tested as
    // well.
    if (const QString problem = house->problem(); !problem.isEmpty())
        return fail(problem);

    // The cameras listen first: the house details carry their addresses.
    HouseState state(*house, dalvo::SystemClock::instance(), options.timing);
    state.setCameraSize(options.camera.size);
    std::vector<std::unique_ptr<SimCamera>> cameras;
    QStringList cameraAddresses;
    for (const SimDevice &device : house->simulatedCameras()) {
        cameras.push_back(
            std::make_unique<SimCamera>(state, device.controller, dalvo::SystemClock::instance(), options.camera));
        // The new camera is already counted, hence the - 1: with 9000 as the camera port the
        // cameras get 9000, 9001, 9002. With 0 each one asks for a free port instead.
        const quint16 wanted = options.cameraPort == 0 ? 0 : quint16(options.cameraPort + cameras.size() - 1);
        if (!cameras.back()->listen(wanted)) {
            std::fprintf(stderr, "home-server-sim: camera %s cannot listen on 127.0.0.1:%u: %s\n",
                         qPrintable(device.controller), unsigned(wanted), qPrintable(cameras.back()->errorString()));
            return 1;
        }
        // Asks the camera for its port, because the wanted one may have been 0.
        cameraAddresses << QStringLiteral("127.0.0.1:%1").arg(cameras.back()->port());
    }
    state.setCameraAddresses(cameraAddresses);
    SimServer server(state, options.session);
    if (!server.listen(options.port)) {
        std::fprintf(stderr, "home-server-sim: cannot listen on 127.0.0.1:%u: %s\n", unsigned(options.port),
                     qPrintable(server.errorString()));
        return 1;
    }
    SimLog::write(QStringLiteral("house %1 with %2 devices from %3")
                      .arg(SimLog::printable(house->name()))
                      .arg(house->devices().size())
                      .arg(options.housePath));
    if (options.session.password.isEmpty())
        SimLog::write(QStringLiteral("no password set: the log-on must carry an empty password"));
    // Without a given key each run makes a new one, so a client has to take it from the lines
    // printed below.
    SimWeatherServer weather(dalvo::SystemClock::instance(), house->zip(),
                             options.weatherKey.isEmpty() ? SimWeather::randomKey() : options.weatherKey);
    if (!weather.listen(options.weatherPort)) {
        std::fprintf(stderr, "home-server-sim: cannot serve the weather on 127.0.0.1:%u: %s\n",
                     unsigned(options.weatherPort), qPrintable(weather.errorString()));
        return 1;
    }
    // The client's [weather] settings. The key goes only to stdout, never to the log.
    const dalvo::WeatherSettings settings = weather.clientSettings();
    std::printf("weather placeLookupUrl=%s\nweather feedUrl=%s\nweather applicationKey=%s\n",
                qPrintable(settings.placeLookupUrl), qPrintable(settings.feedUrl), qPrintable(settings.applicationKey));
    SimLog::write(QStringLiteral("weather services on %1 for postal code %2")
                      .arg(weather.origin(), SimLog::printable(house->zip())));
    std::printf("listening on 127.0.0.1:%u\n", unsigned(server.port()));
    // The addresses were collected in the order of simulatedCameras(), one for each, so the same
    // index fits both lists.
    for (qsizetype i = 0; i < cameraAddresses.size(); ++i)
        std::printf("camera %s on %s\n", qPrintable(house->simulatedCameras().at(i).controller),
                    qPrintable(cameraAddresses.at(i)));
    // Into a pipe or file stdout is buffered in blocks, and exec() does not return while the
    // servers run; without the flush a waiting script would not see these lines.
    std::fflush(stdout);
    return app.exec();
}
