#include "config/CommandLineOptions.h"

#include "config/DeploymentConfig.h"

#include <QCommandLineParser>

namespace dalvo {

namespace {

const QString Help = QStringLiteral("help");
const QString Config = QStringLiteral("config");
const QString ChallengeFactor = QStringLiteral("challenge-factor");

// Built on demand: the default paths are known only once the application is named.
void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Touch client of the Dalvoa Control System."));
    parser.addOption({{QStringLiteral("h"), Help}, QStringLiteral("Show this help and exit.")});
    parser.addOption(
        {Config,
         QStringLiteral("Read the deployment settings from <file> instead of %1.").arg(DeploymentConfig::defaultPath()),
         QStringLiteral("file")});
    parser.addOption({ChallengeFactor,
                      QStringLiteral("The log-on challenge factor shared with the home server (default %1).")
                          .arg(DeploymentConfig::DefaultChallengeFactor),
                      QStringLiteral("n")});
}

} // namespace

CommandLineOptions CommandLineOptions::parse(const QStringList &arguments)
{
    CommandLineOptions options;
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return options;
    }
    options.helpRequested = parser.isSet(Help);
    options.configPath = parser.isSet(Config) ? parser.value(Config) : DeploymentConfig::defaultPath();
    if (parser.isSet(ChallengeFactor)) {
        bool ok = false;
        const qint32 factor = parser.value(ChallengeFactor).toInt(&ok);
        if (!ok) {
            options.error = QStringLiteral("--challenge-factor needs a whole number, not \"%1\"")
                                .arg(parser.value(ChallengeFactor));
            return options;
        }
        options.challengeFactor = factor;
    }
    return options;
}

QString CommandLineOptions::helpText()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

} // namespace dalvo
