// Renders every screen of the client to PNG files at a phone and a tablet
// size, in demo mode and against the simulated house, for people to look at.
#include "DalvoClient.h"
#include "HouseFile.h"
#include "HouseState.h"
#include "ScreenTour.h"
#include "SimCamera.h"
#include "SimServer.h"
#include "SimWeatherServer.h"
#include "settings/LocalStorage.h"
#include "time/SystemClock.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A window size for the client and the name that marks its pictures and its settings file.
struct WindowSize
{
    QString name;
    QSize size;
};

// The names must differ, or one size would overwrite the pictures of another and start from its
// settings.
const QList<WindowSize> Sizes {{QStringLiteral("phone"), {400, 730}},
                               {QStringLiteral("landscape"), {730, 400}},
                               {QStringLiteral("tablet"), {1280, 800}}};

// Renders one house at each size and stops at the first failure. For "simulated" it first starts
// the house, its cameras and the weather inside this process, so the event loop the tour runs
// while waiting serves both sides; any other name leaves the servers null and the configuration at
// its defaults.
bool renderHouse(const QString &house, const QString &outFolder)
{
    // Holds the settings files and is deleted with them on return, so the two houses share no
    // settings.
    QTemporaryDir profile;
    // Locals are destroyed in reverse order: the cameras and the server, which are built on
    // *simulated, go before it.
    std::unique_ptr<dalvo::sim::HouseState> simulated;
    std::unique_ptr<dalvo::sim::SimServer> server;
    std::unique_ptr<dalvo::sim::SimWeatherServer> weather;
    dalvo::DeploymentConfig config;
    std::vector<std::unique_ptr<dalvo::sim::SimCamera>> cameras;
    dalvo::sim::SessionSettings session;
    // The server gets this password through the session and the client through its stored server
    // entry below; both must be the same.
    session.password = QStringLiteral("screenshots");
    if (house == QLatin1String("simulated")) {
        QString error;
        const auto file = dalvo::sim::HouseFile::readFile(dalvo::sim::HouseFile::DefaultPath, &error);
        if (!file) {
            std::fprintf(stderr, "dalvo-screenshots: %s\n", qPrintable(error));
            return false;
        }
        simulated = std::make_unique<dalvo::sim::HouseState>(*file, dalvo::SystemClock::instance(),
                                                             dalvo::sim::HouseState::Timing {});
        // The cameras listen first: the house details carry their addresses.
        QStringList addresses;
        for (const dalvo::sim::SimDevice &device : file->simulatedCameras()) {
            cameras.push_back(std::make_unique<dalvo::sim::SimCamera>(
                *simulated, device.controller, dalvo::SystemClock::instance(), dalvo::sim::SimCamera::Picture {}));
            if (!cameras.back()->listen(0))
                return false;
            addresses << QStringLiteral("127.0.0.1:%1").arg(cameras.back()->port());
        }
        simulated->setCameraAddresses(addresses);
        server = std::make_unique<dalvo::sim::SimServer>(*simulated, session);
        weather = std::make_unique<dalvo::sim::SimWeatherServer>(dalvo::SystemClock::instance(), file->zip());
        if (!server->listen(0) || !weather->listen(0))
            return false;
        // Taken only after listen(0), because the addresses contain the port that was picked
        // there.
        config.weather() = weather->clientSettings();
    }

    for (const WindowSize &size : Sizes) {
        dalvo::DalvoClient::Places places;
        // A file for each size, so a client does not start with what the one before it stored.
        places.settingsFile = profile.filePath(QStringLiteral("%1.ini").arg(size.name));
        places.credentialService = QStringLiteral("DalvoClientScreenshots");
        dalvo::DalvoClient client(config, dalvo::SystemClock::instance(), places);
        if (server) {
            const QString port = QString::number(server->port());
            // Set before start(), so the client comes up with the simulated server already active.
            client.storage().setActiveServer(
                {QStringLiteral("Simulated"), QStringLiteral("127.0.0.1"), port, session.password});
        }
        if (!client.start(size.size))
            return false;
        // With "screenshots" as folder the prefix becomes "screenshots/simulated-phone", to which
        // the tour adds the screen's name. The tour keeps a reference to the client and, declared
        // after it, is destroyed first.
        dalvo::ScreenTour tour(client, QDir(outFolder).filePath(house + u'-' + size.name));
        if (!tour.run())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Passwords of this run go nowhere: there is no credential store to reach.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    // Unlike a test for being set, this also replaces a variable that is present but empty. It has
    // to happen before the application object, which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DalvoClientScreenshots"));
    // Sends the writable locations of QStandardPaths to test folders, away from the user's own
    // settings.
    QStandardPaths::setTestModeEnabled(true);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders every screen of the client to PNG files."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the pictures."), QStringLiteral("folder"),
                      QStringLiteral("screenshots")});
    parser.addOption({QStringLiteral("font-scale"),
                      QStringLiteral("Application font size as a multiple of the default, as a person may ask for."),
                      QStringLiteral("factor"), QStringLiteral("1")});
    // Ends the program itself for --help and for unknown options, so the lines below see valid
    // ones only.
    parser.process(app);
    bool scaleRead = false;
    const double fontScale = parser.value(QStringLiteral("font-scale")).toDouble(&scaleRead);
    // Text that is no number leaves scaleRead false, and a font size must be above zero.
    // showHelp() exits with 1 and does not return.
    if (!scaleRead || fontScale <= 0)
        parser.showHelp(1);
    QFont font = QGuiApplication::font();
    // Scales whatever the platform's default is: 9 points with a factor of 1.5 become 13.5. Set
    // before the clients are built, so their screens start with it.
    font.setPointSizeF(font.pointSizeF() * fontScale);
    QGuiApplication::setFont(font);

    const QString out = parser.value(QStringLiteral("out"));
    // Creates missing parent folders too and accepts one that exists. If it fails, the first
    // picture cannot be saved and the run ends there.
    QDir().mkpath(out);
    // The demo house comes first and needs no servers; if it fails, the simulated one is not
    // tried.
    for (const QString &house : {QStringLiteral("demo"), QStringLiteral("simulated")}) {
        if (!renderHouse(house, out))
            return 1;
    }
    return 0;
}
