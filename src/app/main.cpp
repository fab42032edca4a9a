#include "DalvoClient.h"
#include "config/CommandLineOptions.h"
#include "config/DeploymentConfig.h"
#include "log/Logger.h"
#include "settings/ActiveServer.h"
#include "time/SystemClock.h"

#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

QString readPasswordLine()
{
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

void printHelp()
{
    std::fputs(qPrintable(dalvo::CommandLineOptions::helpText()), stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("DalvoClient"));
    // Read before the GUI application exists: help and a bad option must work
    // on a machine without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const dalvo::CommandLineOptions options = dalvo::CommandLineOptions::parse(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "dalvo-client: %s\nTry 'dalvo-client --help'.\n", qPrintable(options.error));
        return 2;
    }
    if (options.helpRequested) {
        // The help names the program as the application saw it started.
        const QCoreApplication app(argc, argv);
        printHelp();
        return 0;
    }

    QGuiApplication app(argc, argv);

    dalvo::DeploymentConfig config;
    for (const QString &problem : config.load(options.configPath)) {
        std::fprintf(stderr, "dalvo-client: %s\n", qPrintable(problem));
        dalvo::Logger::Log(QStringLiteral("<Error> ") + problem);
    }
    if (options.challengeFactor)
        config.setChallengeFactor(*options.challengeFactor);
    dalvo::LinkSettings link = config.link();
    link.tls = link.tls || options.tls;
    if (!options.certificateFile.isEmpty())
        link.certificateFile = options.certificateFile;
    config.setLink(link);

    dalvo::DalvoClient client(config, dalvo::SystemClock::instance(), {});
    QObject::connect(&client, &dalvo::DalvoClient::leftForeground, &app, &QCoreApplication::quit);
    if (!options.serverHost.isEmpty()) {
        const std::optional<QString> password
            = options.passwordFromStdin ? std::optional<QString>(readPasswordLine()) : std::nullopt;
        dalvo::chooseActiveServer(client.storage(), options.serverHost, options.serverHost, options.serverPort,
                                  password);
    }
    if (!client.start())
        return 1;
    return QGuiApplication::exec();
}
