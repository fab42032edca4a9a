/*
 * Starts the client in stages, each of which can end the run: options, password, deployment files,
 * then the GUI application and the screens. Command-line values are laid over the configuration
 * before DalvoClient is built from it. Problems either go through refuse, which yields the exit
 * status for main to return, or through warn, after which the start goes on.
 */
#include "DalvoClient.h"
#include "TerminalPassword.h"
#include "config/CommandLineOptions.h"
#include "config/CommandLineServer.h"
#include "config/DeploymentConfig.h"
#include "config/ServerPassword.h"
#include "log/Logger.h"
#include "time/SystemClock.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// The exit status for bad options, an unreadable password and refused configuration; screens that
// fail to load give 1 instead.
constexpr int BadUsage = 2;

int refuse(const QString &problem)
{
    std::fprintf(stderr, "dalvo-client: %s\nTry 'dalvo-client --help'.\n", qPrintable(problem));
    return BadUsage;
}

void warn(const QString &problem)
{
    std::fprintf(stderr, "dalvo-client: %s\n", qPrintable(problem));
    dalvo::Logger::Log(QStringLiteral("<Error> ") + problem);
}

// The deployment files, the user's over the system's, or the one file named.
// The error text when a named file cannot be read.
QString readDeploymentConfig(const dalvo::CommandLineOptions &options, dalvo::DeploymentConfig &config)
{
    // Only a file named by the user must be readable. The default paths are not checked here, so a
    // missing one does not end the start at this point.
    if (!options.configPath.isEmpty()) {
        if (QString reason = dalvo::DeploymentConfig::unreadableReason(options.configPath); !reason.isEmpty())
            return reason;
    }
    const QStringList paths
        = options.configPath.isEmpty() ? dalvo::DeploymentConfig::defaultPaths() : QStringList {options.configPath};
    for (const QString &path : paths) {
        for (const QString &problem : config.load(path))
            warn(problem);
    }
    // refuse puts the program's name before the first refusal only, so the separator carries it
    // for the others: refusals A and B print as "dalvo-client: A" and "dalvo-client: B" on two
    // lines.
    if (!config.refusals().isEmpty())
        return config.refusals().join(QStringLiteral("\ndalvo-client: "));
    // The options are applied after every file has been loaded, so that they win over the files.
    config.weather().overrideWith(options.weather);
    if (options.challengeFactor)
        config.setChallengeFactor(*options.challengeFactor);
    dalvo::LinkSettings link = config.link();
    // The option can only add TLS: with true in the files and no option, true || false keeps it
    // on.
    link.tls = link.tls || options.tls;
    if (!options.certificateFile.isEmpty())
        link.certificateFile = options.certificateFile;
    // The link was changed in a local copy and takes effect only by being set again.
    config.setLink(link);
    if (options.fullscreen)
        config.panel().fullscreen = true;
    // Tested for presence, not for content: a location given as empty text still replaces the
    // configured one.
    if (options.location)
        config.panel().location = *options.location;
    return {};
}

// The password given with --server, none when none was given.
dalvo::ServerPassword::Reading readServerPassword(const dalvo::CommandLineOptions &options)
{
    // The file wins when both a password file and standard input are asked for.
    if (!options.passwordFile.isEmpty())
        return dalvo::ServerPassword::fromFile(options.passwordFile);
    const QString prompt = QStringLiteral("Password for %1:%2: ").arg(options.serverHost, options.serverPort);
    return dalvo::ServerPassword::fromText(dalvo::readStandardInputLine(prompt), QStringLiteral("standard input"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("DalvoClient"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DALVO_VERSION));
    // Read before the GUI application exists: help, the version and a bad
    // option must work on a machine without a display.
    QStringList arguments;
    // No application object exists yet to supply the decoded arguments, so they are converted from
    // the local encoding by hand.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const dalvo::CommandLineOptions options = dalvo::CommandLineOptions::parse(arguments);
    if (!options.error.isEmpty())
        return refuse(options.error);
    if (options.helpRequested) {
        // The help names the program as the application saw it started.
        const QCoreApplication app(argc, argv);
        std::fputs(qPrintable(dalvo::CommandLineOptions::helpText()), stdout);
        return 0;
    }
    if (options.versionRequested) {
        std::printf("dalvo-client %s\n", DALVO_VERSION);
        return 0;
    }

    // Stays unset when no password was asked for, which storeCommandLineServer can tell apart from
    // an empty one.
    std::optional<QString> password;
    if (options.passwordFromStdin || !options.passwordFile.isEmpty()) {
        const dalvo::ServerPassword::Reading reading = readServerPassword(options);
        if (!reading.error.isEmpty())
            return refuse(reading.error);
        password = reading.password;
    }

    // Comes before the configuration is read, because warn writes to the log.
    dalvo::Logger::LogStart(QCoreApplication::applicationVersion());
    dalvo::DeploymentConfig config;
    if (const QString error = readDeploymentConfig(options, config); !error.isEmpty())
        return refuse(error);

    QGuiApplication app(argc, argv);
    // Names the installed desktop entry, whose icon Wayland shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.dalvoa.DalvoClient"));

    // Declared after app, so it is destroyed first, while the GUI application still exists. The
    // empty braces take the default settings file and credential service.
    dalvo::DalvoClient client(config, dalvo::SystemClock::instance(), {});
    QObject::connect(&client, &dalvo::DalvoClient::leftForeground, &app, &QCoreApplication::quit);
    // The server is stored before start() sets the hub going. A full list only warns, and the
    // client starts without the new server.
    if (!options.serverHost.isEmpty()
        && !dalvo::storeCommandLineServer(client.storage(), options.serverHost, options.serverPort, password))
        warn(QStringLiteral("%1:%2 is not stored: the list of home servers is full")
                 .arg(options.serverHost, options.serverPort));
    if (!client.start({}, options.style.value_or(QStringLiteral("Basic"))))
        return 1;
    return QGuiApplication::exec();
}
