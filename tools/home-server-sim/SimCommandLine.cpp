/*
 * Turns the program's arguments into one settings object, or into a message saying why they can't
 * be used. Parsing and the help text share one table of options. The syntax is checked first, then
 * the values one after another; the first failure ends the work with its message in `error` and
 * the later fields still at their defaults, so a caller must look at `error` before it uses the
 * rest. The password file is read here, while the house file's path is only passed on.
 */
#include "SimCommandLine.h"

#include "config/CommandLineOptions.h"
#include "config/DeploymentConfig.h"
#include "config/WeatherSettings.h"

#include <QCommandLineParser>
#include <QFile>

#include <limits>

namespace dalvo::sim {

namespace {

// The same constants register an option in describe() and look it up in parse(), and number()
// prints them in its messages. The messages about the two password options and the camera size
// spell the names out and have to be changed by hand.
const QString Help = QStringLiteral("help");
const QString Port = QStringLiteral("port");
const QString Password = QStringLiteral("password");
const QString PasswordFile = QStringLiteral("password-file");
const QString ChallengeFactor = QStringLiteral("challenge-factor");
const QString House = QStringLiteral("house");
const QString Name = QStringLiteral("name");
const QString Zip = QStringLiteral("zip");
const QString ThermostatStep = QStringLiteral("thermostat-step-ms");
const QString IrrigationTick = QStringLiteral("irrigation-tick-ms");
const QString CloseAfter = QStringLiteral("close-after");
const QString Stall = QStringLiteral("stall");
const QString NoChallenge = QStringLiteral("no-challenge");
const QString Garbage = QStringLiteral("garbage");
const QString WeatherPort = QStringLiteral("weather-port");
const QString WeatherKey = QStringLiteral("weather-key");
const QString CameraPort = QStringLiteral("camera-port");
const QString CameraFps = QStringLiteral("camera-fps");
const QString CameraSize = QStringLiteral("camera-size");
const QString CameraRing = QStringLiteral("camera-ring");

// Options registered with the default 0 can go straight to number() in parse(), since value()
// gives "0" when they are left out. The other numeric options give an empty text then, which
// number() refuses, so parse() asks isSet() first. A new numeric option has to follow one of these
// two patterns.
void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Plays the Dalvoa home server on 127.0.0.1 for the touch client, for demos and tests, and the "
                       "place lookup and weather feed beside it.\n"
                       "Prints the client's three weather settings as \"weather NAME=VALUE\" lines, then "
                       "\"listening on 127.0.0.1:PORT\" on stdout once it accepts connections; logs every event on "
                       "stderr."));
    parser.addOption({{QStringLiteral("h"), Help}, QStringLiteral("Show this help and exit.")});
    parser.addOption({Port, QStringLiteral("Listen on port <n>; 0, the default, picks a free one."),
                      QStringLiteral("n"), QStringLiteral("0")});
    parser.addOption({Password,
                      QStringLiteral("The password the log-on must carry (default: empty). Other users can see "
                                     "command lines; prefer --password-file."),
                      QStringLiteral("text")});
    parser.addOption(
        {PasswordFile, QStringLiteral("Read the password from the first line of <file>."), QStringLiteral("file")});
    parser.addOption({ChallengeFactor,
                      QStringLiteral("The log-on challenge factor shared with the client (default %1).")
                          .arg(DeploymentConfig::DefaultChallengeFactor),
                      QStringLiteral("n")});
    parser.addOption(
        {House, QStringLiteral("The device list XML to serve (default: the built-in house)."), QStringLiteral("file")});
    parser.addOption({Name, QStringLiteral("The house name sent to the client (default: from the house file)."),
                      QStringLiteral("text")});
    parser.addOption({Zip, QStringLiteral("The postal code sent to the client (default: from the house file)."),
                      QStringLiteral("text")});
    parser.addOption({ThermostatStep,
                      QStringLiteral("Move each room temperature 0.5 degrees toward its set point every <ms> "
                                     "(default 5000)."),
                      QStringLiteral("ms")});
    parser.addOption({IrrigationTick,
                      QStringLiteral("Length of one unit of irrigation run time, in <ms> (default 60000)."),
                      QStringLiteral("ms")});
    parser.addOption({CameraPort,
                      QStringLiteral("Serve the first simulated camera on port <n>, the next on <n>+1 and so on; "
                                     "0, the default, picks free ones."),
                      QStringLiteral("n"), QStringLiteral("0")});
    // The 15 here and the 640x480 below repeat the initial values of SimCamera::Picture; a change
    // there needs the same change in these texts.
    parser.addOption(
        {CameraFps, QStringLiteral("Pictures per second of the camera streams (default 15)."), QStringLiteral("n")});
    parser.addOption(
        {CameraSize, QStringLiteral("Size of the camera pictures (default 640x480)."), QStringLiteral("WxH")});
    parser.addOption({CameraRing,
                      QStringLiteral("Draw <n> stream pictures (at most 256) once and send them round, for rates and "
                                     "sizes beyond drawing speed; the picture then stands still."),
                      QStringLiteral("n")});
    parser.addOption({CloseAfter,
                      QStringLiteral("Fault: close each connection after answering its <n>th message, log-on "
                                     "included."),
                      QStringLiteral("n")});
    parser.addOption({Stall, QStringLiteral("Fault: after the house details, answer nothing.")});
    parser.addOption({NoChallenge, QStringLiteral("Fault: never send the log-on challenge.")});
    parser.addOption({Garbage, QStringLiteral("Fault: after the house details, send messages that are no answer.")});
    parser.addOption({WeatherPort,
                      QStringLiteral("Serve the weather services on port <n>; 0, the default, picks a free one."),
                      QStringLiteral("n"), QStringLiteral("0")});
    parser.addOption({WeatherKey,
                      QStringLiteral("The application key the place lookup accepts: 64 letters, digits or _ "
                                     "(default: a new random one)."),
                      QStringLiteral("key")});
}

// A whole number from `min` to `max`, or an error naming the option.
std::optional<qint64> number(const QCommandLineParser &parser, const QString &option, qint64 min, qint64 max,
                             QString *error)
{
    // The conversion fails for empty text, stray characters and numbers beyond 64 bits. The range
    // is checked before the caller narrows the value: --port 70000 is refused here, whereas a
    // direct cast to quint16 would turn it into 4464.
    bool ok = false;
    const qint64 value = parser.value(option).toLongLong(&ok);
    if (!ok || value < min || value > max) {
        *error = QStringLiteral("--%1 needs a whole number from %2 to %3, not \"%4\"")
                     .arg(option)
                     .arg(min)
                     .arg(max)
                     .arg(parser.value(option));
        return std::nullopt;
    }
    return value;
}

// Gives nullopt only when the file can't be opened. An empty file or a blank first line gives an
// empty password, which is a result and not an error, so the caller tests the optional and not the
// text.
std::optional<QString> readPassword(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the password file %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // readLine() keeps the line ending, and the loop strips CR LF as well as LF: "abc\r\n" loses
    // two bytes and becomes "abc". Spaces stay part of the password.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

SimCommandLine SimCommandLine::parse(const QStringList &arguments)
{
    SimCommandLine options;
    QCommandLineParser parser;
    describe(parser);
    options.error = CommandLineOptions::parseStrictly(parser, arguments);
    if (!options.error.isEmpty())
        return options;
    // Set before any value is checked, so a request for help is still recorded when a later option
    // is refused.
    options.helpRequested = parser.isSet(Help);
    // An alias into the result: what number() or readPassword() writes through it is already in
    // place when parse() returns early.
    QString &error = options.error;
    constexpr qint64 int32Max = std::numeric_limits<qint32>::max();
    constexpr qint64 int32Min = std::numeric_limits<qint32>::min();

    const auto port = number(parser, Port, 0, 65535, &error);
    if (!port)
        return options;
    options.port = quint16(*port);
    // Refused before the file is opened, so neither source silently wins over the other.
    if (parser.isSet(Password) && parser.isSet(PasswordFile)) {
        error = QStringLiteral("give --password or --password-file, not both");
        return options;
    }
    if (parser.isSet(Password)) {
        options.session.password = parser.value(Password);
    } else if (parser.isSet(PasswordFile)) {
        const auto password = readPassword(parser.value(PasswordFile), &error);
        if (!password)
            return options;
        options.session.password = *password;
    }
    if (parser.isSet(ChallengeFactor)) {
        const auto factor = number(parser, ChallengeFactor, int32Min, int32Max, &error);
        if (!factor)
            return options;
        options.session.challengeFactor = qint32(*factor);
    }
    if (parser.isSet(House))
        options.housePath = parser.value(House);
    // These two need no isSet() test: left out, they give the empty text that already means unset.
    // The house path above needs one, because an empty text would replace its default.
    options.name = parser.value(Name);
    options.zip = parser.value(Zip);
    if (parser.isSet(ThermostatStep)) {
        const auto step = number(parser, ThermostatStep, 1, int32Max, &error);
        if (!step)
            return options;
        options.timing.thermostatStepMs = int(*step);
    }
    if (parser.isSet(IrrigationTick)) {
        const auto tick = number(parser, IrrigationTick, 1, int32Max, &error);
        if (!tick)
            return options;
        options.timing.irrigationTickMs = int(*tick);
    }
    if (parser.isSet(CloseAfter)) {
        const auto count = number(parser, CloseAfter, 1, int32Max, &error);
        if (!count)
            return options;
        options.session.closeAfter = int(*count);
    }
    const auto cameraPort = number(parser, CameraPort, 0, 65535, &error);
    if (!cameraPort)
        return options;
    options.cameraPort = quint16(*cameraPort);
    if (parser.isSet(CameraFps)) {
        const auto fps = number(parser, CameraFps, 1, 1000, &error);
        if (!fps)
            return options;
        options.camera.fps = int(*fps);
    }
    // 0 can't be given: drawing every frame anew, which 0 means in Picture, is had by leaving the
    // option out.
    if (parser.isSet(CameraRing)) {
        const auto ring = number(parser, CameraRing, 1, SimCamera::MaxRing, &error);
        if (!ring)
            return options;
        options.camera.ring = int(*ring);
    }
    if (parser.isSet(CameraSize)) {
        // For a missing side, value() gives an empty text, where indexing would run off the list,
        // and the conversion then fails. So "640" is refused for its height, while "640x480x2"
        // converts twice and is caught by its count of three pieces. Only a lower-case x
        // separates: "640X480" stays one piece and is refused.
        const QStringList sides = parser.value(CameraSize).split(u'x');
        bool wide = false;
        bool high = false;
        const QSize size(sides.value(0).toInt(&wide), sides.value(1).toInt(&high));
        if (sides.size() != 2 || !wide || !high || size.width() < 16 || size.height() < 16 || size.width() > 8192
            || size.height() > 8192) {
            error = QStringLiteral("--camera-size needs WIDTHxHEIGHT from 16x16 to 8192x8192, not \"%1\"")
                        .arg(parser.value(CameraSize));
            return options;
        }
        options.camera.size = size;
    }
    options.session.stall = parser.isSet(Stall);
    options.session.noChallenge = parser.isSet(NoChallenge);
    options.session.garbage = parser.isSet(Garbage);
    const auto weatherPort = number(parser, WeatherPort, 0, 65535, &error);
    if (!weatherPort)
        return options;
    options.weatherPort = quint16(*weatherPort);
    if (parser.isSet(WeatherKey)) {
        // An empty text means the key is acceptable; otherwise the text completes the message
        // after the option's name.
        if (const QString problem = WeatherSettings::keyProblem(parser.value(WeatherKey)); !problem.isEmpty()) {
            error = QStringLiteral("--%1 %2").arg(WeatherKey, problem);
            return options;
        }
        options.weatherKey = parser.value(WeatherKey);
    }
    return options;
}

QString SimCommandLine::helpText()
{
    // A fresh parser that is never given the arguments, so the help doesn't depend on how parse()
    // ended.
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

} // namespace dalvo::sim
