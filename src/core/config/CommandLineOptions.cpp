/*
 * Turns the argument list into plain values or one error text, without exiting, printing or
 * opening a file. One routine describes the accepted options to a parser, and both parsing and the
 * help text go through it, so the help lists what parsing takes. After the raw parse, options are
 * read and checked in a fixed order, and the first failure ends the work with its message. Callers
 * therefore need to look at the error before relying on the other fields. Later stages use what
 * earlier ones stored, as the password checks do with the server host.
 */
#include "config/CommandLineOptions.h"

#include "config/DeploymentConfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace dalvo {

namespace {

// Names stand here without dashes, as the parser expects them; the error texts put "--" in front
// themselves.
const QString Help = QStringLiteral("help");
const QString Version = QStringLiteral("version");
const QString Config = QStringLiteral("config");
const QString ChallengeFactor = QStringLiteral("challenge-factor");
const QString Server = QStringLiteral("server");
const QString PasswordStdin = QStringLiteral("password-stdin");
const QString PasswordFile = QStringLiteral("password-file");
const QString Fullscreen = QStringLiteral("fullscreen");
const QString Location = QStringLiteral("location");
const QString Style = QStringLiteral("style");
const QString WeatherLookupUrl = QStringLiteral("weather-lookup-url");
const QString WeatherFeedUrl = QStringLiteral("weather-feed-url");
const QString WeatherKey = QStringLiteral("weather-key");
const QString Tls = QStringLiteral("tls");
const QString Certificate = QStringLiteral("certificate");

// The options QGuiApplication, its platform plugins and Qt Quick Controls
// read from the same command line: accepted here so that they reach Qt.
const QStringList QtOptionsWithValue {
    QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"),
    QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),       QStringLiteral("display"),
    QStringLiteral("geometry"),      QStringLiteral("name"),
    QStringLiteral("visual"),        QStringLiteral("style"),
};
const QStringList QtFlags {QStringLiteral("reverse"), QStringLiteral("nograb"), QStringLiteral("dograb"),
                           QStringLiteral("sync"), QStringLiteral("cmap")};

// HOST:PORT as a URL's authority reads it, so that Qt's host rules apply: a
// host name or an address, IPv6 only in brackets, and nothing else around it.
bool splitServer(const QString &text, QString &host, QString &port)
{
    // Whitespace is refused before the URL parser sees the text, so the outcome does not depend on
    // how that parser treats it.
    for (const QChar c : text) {
        if (c.isSpace())
            return false;
    }
    // The scheme makes the text parse as an authority. It also brings no default port, so a
    // missing port reads as -1: "home" fails the range check, while "[::1]:4100" gives host "::1"
    // and port 4100.
    const QUrl url(QStringLiteral("tcp://") + text, QUrl::StrictMode);
    // Parts that a URL allows around the host and port are refused one by one: "me@home:4100" has
    // user info, and "home:4100/" already has the path "/".
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty() || url.hasQuery()
        || url.hasFragment() || url.port() < 1 || url.port() > 65535)
        return false;
    // Both outputs are written after the last check, so a refused text leaves them as they were.
    // They come from the parsed URL in normal form: "HOME:04100" becomes "home" and "4100", which
    // helps equal servers compare equal later.
    host = url.host();
    port = QString::number(url.port());
    return true;
}

// Registers Qt's names so that the parser does not report them as unknown. "style" is registered
// here and nowhere else, yet parse reads it back, so removing it from the list would break that.
void describeQtOptions(QCommandLineParser &parser)
{
    for (const QString &name : QtOptionsWithValue) {
        // The value name makes the parser take a value for the option; without it, the word after
        // -platform would count as a positional argument and be refused.
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString &name : QtFlags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Built on demand: the default paths are known only once the application is named.
void describe(QCommandLineParser &parser)
{
    // Qt's options are single-dash words such as -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The version is taken when the description is built, so the application's version has to be
    // set before parsing or asking for help.
    parser.setApplicationDescription(
        QStringLiteral("Touch client of the Dalvoa Control System, version %1.\n"
                       "Qt's standard options (-platform, -style, -qwindowgeometry, ...) are accepted too.")
            .arg(QCoreApplication::applicationVersion()));
    // Help and version are ordinary options here, so finding them sets a flag for the caller and
    // nothing is printed or ended by the parser.
    parser.addOption({{QStringLiteral("h"), Help}, QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), Version}, QStringLiteral("Show the version and exit.")});
    parser.addOption({Config,
                      QStringLiteral("Read the deployment settings from <file> alone, instead of %1, the last "
                                     "one read winning.")
                          .arg(DeploymentConfig::defaultPaths().join(QStringLiteral(", "))),
                      QStringLiteral("file")});
    parser.addOption({ChallengeFactor,
                      QStringLiteral("The log-on challenge factor shared with the home server (default %1).")
                          .arg(DeploymentConfig::DefaultChallengeFactor),
                      QStringLiteral("n")});
    parser.addOption({Server,
                      QStringLiteral("Store HOST:PORT as a home server, once, and make it the active one, as "
                                     "choosing it on the home screen would. IPv6 addresses go in brackets: "
                                     "[::1]:4100."),
                      QStringLiteral("host:port")});
    parser.addOption({PasswordStdin,
                      QStringLiteral("With --server: read the server's password from the first line of standard "
                                     "input (asked for without echo on a terminal).")});
    parser.addOption({PasswordFile,
                      QStringLiteral("With --server: read the server's password from the first line of <file>, "
                                     "which only its owner may read."),
                      QStringLiteral("file")});
    parser.addOption({Fullscreen, QStringLiteral("Fill the screen, as a wall panel does.")});
    parser.addOption({Location, QStringLiteral("Open the screen of location <name> whenever the house is loaded."),
                      QStringLiteral("name")});
    parser.addOption({WeatherLookupUrl,
                      QStringLiteral("Base address of the place lookup, which turns the house's postal code into "
                                     "a place (replaces [weather] placeLookupUrl)."),
                      QStringLiteral("url")});
    parser.addOption({WeatherFeedUrl, QStringLiteral("Base address of the weather feed (replaces [weather] feedUrl)."),
                      QStringLiteral("url")});
    parser.addOption({WeatherKey,
                      QStringLiteral("Application key of the place lookup: 64 letters, digits or _ (replaces "
                                     "[weather] applicationKey). Other users can see command lines; prefer the "
                                     "configuration file."),
                      QStringLiteral("key")});
    parser.addOption({Tls,
                      QStringLiteral("Reach the home server over TLS, as [link] tls=true does; the log-on is refused "
                                     "when the server's certificate does not verify.")});
    parser.addOption({Certificate,
                      QStringLiteral("With TLS: trust only the certificates in the PEM <file>, instead of the "
                                     "system's certificate store."),
                      QStringLiteral("file")});
    // Qt's names come after the client's own. The parser does not add a name that is already
    // taken, so a new client option must not reuse one of Qt's.
    describeQtOptions(parser);
}

// Returns the first rule broken, or an empty text. The host is stored before the password options
// are looked at, because they are judged by whether it is empty.
QString checkServer(const QCommandLineParser &parser, CommandLineOptions &options)
{
    // Without --server nothing is split and the host stays empty, which is valid by itself.
    if (parser.isSet(Server) && !splitServer(parser.value(Server), options.serverHost, options.serverPort))
        return QStringLiteral("--server needs HOST:PORT: a host name or address (IPv6 in brackets), no spaces, "
                              "and a port from 1 to 65535, not \"%1\"")
            .arg(parser.value(Server));
    options.passwordFromStdin = parser.isSet(PasswordStdin);
    if (parser.isSet(PasswordFile))
        options.passwordFile = parser.value(PasswordFile);
    if (options.passwordFromStdin && !options.passwordFile.isEmpty())
        return QStringLiteral("--password-stdin and --password-file exclude each other");
    // An accepted server has a non-empty host, so an empty one here means that --server was not
    // given.
    if (options.passwordFromStdin && options.serverHost.isEmpty())
        return QStringLiteral("--password-stdin goes with --server");
    // Asks whether the option was given, not whether its value is empty, so an empty file name
    // without --server is reported as well.
    if (parser.isSet(PasswordFile) && options.serverHost.isEmpty())
        return QStringLiteral("--password-file goes with --server");
    return {};
}

// The weather options given, each checked like the configuration file's.
QString readWeather(const QCommandLineParser &parser, WeatherSettings &weather)
{
    // Pairs an option with the field it fills, so one loop serves all three. The references point
    // at constants of this file, which outlive the array.
    const std::pair<const QString &, QString WeatherSettings::*> options[] = {
        {WeatherLookupUrl, &WeatherSettings::placeLookupUrl},
        {WeatherFeedUrl, &WeatherSettings::feedUrl},
        {WeatherKey, &WeatherSettings::applicationKey},
    };
    for (const auto &[option, field] : options) {
        if (!parser.isSet(option))
            continue;
        // The settings' own rule decides and returns words that fit after a name, giving for
        // instance "--weather-key must be 64 characters long, not 10". The loop stops there;
        // options accepted before it remain stored.
        if (const QString problem = weather.set(field, parser.value(option)); !problem.isEmpty())
            return QStringLiteral("--%1 %2").arg(option, problem);
    }
    return {};
}

} // namespace

// The parser must have its options added beforehand, since an option it does not know is an error.
QString CommandLineOptions::parseStrictly(QCommandLineParser &parser, const QStringList &arguments)
{
    // parse reports a failure by its return value, whereas process would print a message and end
    // the program.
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
    // Done before any option is read, so a malformed command line leaves every other field at its
    // default, the help flag included.
    options.error = parseStrictly(parser, arguments);
    if (!options.error.isEmpty())
        return options;
    // Asking for help does not cut the checks short: "--help --server home" sets both the help
    // flag and an error, and the caller decides which comes first.
    options.helpRequested = parser.isSet(Help);
    options.versionRequested = parser.isSet(Version);
    // For an option given several times, value returns the last one, here and for the options
    // below.
    if (parser.isSet(Config))
        options.configPath = parser.value(Config);
    if (parser.isSet(ChallengeFactor)) {
        // The flag tells a real 0 from text that is no number. The conversion is decimal and
        // limited to 32 bits, so "0x10" and "3000000000" are both refused.
        bool ok = false;
        const qint32 factor = parser.value(ChallengeFactor).toInt(&ok);
        if (!ok) {
            options.error = QStringLiteral("--challenge-factor needs a whole number, not \"%1\"")
                                .arg(parser.value(ChallengeFactor));
            return options;
        }
        // Stored in an optional, so that a given 0 differs from an option that was not used.
        options.challengeFactor = factor;
    }
    options.error = checkServer(parser, options);
    if (!options.error.isEmpty())
        return options;
    options.tls = parser.isSet(Tls);
    // Made absolute at once against the current working folder, so a later change of folder does
    // not move the file.
    if (parser.isSet(Certificate))
        options.certificateFile = QFileInfo(parser.value(Certificate)).absoluteFilePath();
    // Recorded so that the client can tell that a style was requested.
    if (parser.isSet(Style))
        options.style = parser.value(Style);
    options.fullscreen = parser.isSet(Fullscreen);
    if (parser.isSet(Location)) {
        // Trimmed before the test, so a name made of blanks counts as missing. On that error the
        // field holds an empty text instead of being unset.
        options.location = parser.value(Location).trimmed();
        if (options.location->isEmpty()) {
            options.error = QStringLiteral("--location needs the name of a location");
            return options;
        }
    }
    // The last check supplies the final error; an empty text means that the whole command line was
    // accepted.
    options.error = readWeather(parser, options.weather);
    return options;
}

QString CommandLineOptions::helpText()
{
    // A fresh parser is described but parses nothing, so help is available even after a failed
    // parse. Options hidden from help are left out of the text.
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

} // namespace dalvo
