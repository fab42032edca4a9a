#include "config/CommandLineOptions.h"

#include "config/DeploymentConfig.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace dalvo {

namespace {

const QString Help = QStringLiteral("help");
const QString Config = QStringLiteral("config");
const QString ChallengeFactor = QStringLiteral("challenge-factor");
const QString Server = QStringLiteral("server");
const QString PasswordStdin = QStringLiteral("password-stdin");
const QString Tls = QStringLiteral("tls");
const QString Certificate = QStringLiteral("certificate");

// HOST:PORT, with "[v6]:PORT" for IPv6 addresses.
bool splitServer(const QString &text, QString &host, QString &port)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    host = text.left(colon);
    port = text.mid(colon + 1);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const int number = port.toInt(&ok);
    return !host.isEmpty() && ok && number >= 0 && number <= 65535;
}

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
    parser.addOption({Server,
                      QStringLiteral("Make HOST:PORT the active home server, as choosing it on the home screen "
                                     "would; it is kept for later starts."),
                      QStringLiteral("host:port")});
    parser.addOption({PasswordStdin,
                      QStringLiteral("With --server: read the server's password from the first line of standard "
                                     "input.")});
    parser.addOption({Tls,
                      QStringLiteral("Reach the home server over TLS, as [link] tls=true does; the log-on is refused "
                                     "when the server's certificate does not verify.")});
    parser.addOption({Certificate,
                      QStringLiteral("With TLS: trust only the certificates in the PEM <file>, instead of the "
                                     "system's certificate store."),
                      QStringLiteral("file")});
}

} // namespace

QString CommandLineOptions::parseStrictly(QCommandLineParser &parser, const QStringList &arguments)
{
    if (!parser.parse(arguments))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
    return {};
}

CommandLineOptions CommandLineOptions::parse(const QStringList &arguments)
{
    CommandLineOptions options;
    QCommandLineParser parser;
    describe(parser);
    options.error = parseStrictly(parser, arguments);
    if (!options.error.isEmpty())
        return options;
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
    if (parser.isSet(Server) && !splitServer(parser.value(Server), options.serverHost, options.serverPort)) {
        options.error = QStringLiteral("--server needs HOST:PORT with a port from 0 to 65535, not \"%1\"")
                            .arg(parser.value(Server));
        return options;
    }
    options.tls = parser.isSet(Tls);
    if (parser.isSet(Certificate))
        options.certificateFile = QFileInfo(parser.value(Certificate)).absoluteFilePath();
    options.passwordFromStdin = parser.isSet(PasswordStdin);
    if (options.passwordFromStdin && options.serverHost.isEmpty()) {
        options.error = QStringLiteral("--password-stdin goes with --server");
        return options;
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
