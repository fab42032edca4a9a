/*
 * Checks the two sources of the client's settings: command-line arguments, parsed into options,
 * and INI files, loaded into a configuration. Argument rows name the expected error, and the other
 * fields are compared only when there is none. File rows write a file into a temporary folder,
 * load it and compare both the messages returned and the values kept. Files are loaded one over
 * another, a later one replacing only what it sets, and the command line's weather settings go on
 * top after loading. Bad weather settings are kept apart from the messages of load(), in a list of
 * refusals.
 */
#include "config/DeploymentConfig.h"

#include "config/CommandLineOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace dalvo;

namespace {

// True only when the file opened and write() took all the bytes. An existing file is emptied
// first; a missing folder is not created, so callers make it beforehand.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(contents) == contents.size();
}

// Eight times the same eight characters, 64 in all, with capitals, small letters, digits and "_",
// so one key covers each kind of character that is allowed. Rows for bad keys cut it to 63 and put
// something else behind.
const QString Key = QStringLiteral("Az09_xyzAz09_xyzAz09_xyzAz09_xyzAz09_xyzAz09_xyzAz09_xyzAz09_xyz");

// The path of a configuration file in the folder, or empty when it cannot
// be written.
QString writeConfig(const QTemporaryDir &folder, const QByteArray &contents)
{
    // The name is fixed, so a second call with the same folder would overwrite the first file.
    const QString path = folder.filePath(QStringLiteral("deployment.conf"));
    return writeFile(path, contents) ? path : QString();
}

} // namespace

class DeploymentConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The name is part of the default paths: usersFileOverridesTheSystems() expects its files
        // in a folder called DalvoClient.
        QCoreApplication::setApplicationName(QStringLiteral("DalvoClient"));
        // Keeps the standard paths away from the real settings of whoever runs the tests. Qt Test
        // calls this function before the others.
        QStandardPaths::setTestModeEnabled(true);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("configPath");
        QTest::addColumn<int>("challengeFactor"); // -1: not given
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList {} << false << false << "" << -1 << "";
        QTest::newRow("help") << QStringList {"--help"} << true << false << "" << -1 << "";
        QTest::newRow("short help") << QStringList {"-h"} << true << false << "" << -1 << "";
        QTest::newRow("version") << QStringList {"--version"} << false << true << "" << -1 << "";
        QTest::newRow("config file") << QStringList {"--config", "/etc/dalvo.conf"} << false << false
                                     << "/etc/dalvo.conf" << -1 << "";
        QTest::newRow("challenge factor")
            << QStringList {"--challenge-factor", "31"} << false << false << "" << 31 << "";
        // The value's own minus sign is not taken for the start of another option, and negative
        // factors are accepted.
        QTest::newRow("challenge factor with =")
            << QStringList {"--challenge-factor=-5"} << false << false << "" << -5 << "";
        // In rows with an error the remaining columns are only fillers, since the test returns
        // once the error has been compared.
        QTest::newRow("challenge factor not a number")
            << QStringList {"--challenge-factor", "seven"} << false << false << "" << -1
            << "--challenge-factor needs a whole number, not \"seven\"";
        QTest::newRow("challenge factor missing its value") << QStringList {"--challenge-factor"} << false << false
                                                            << "" << -1 << "Missing value after '--challenge-factor'.";
        QTest::newRow("unknown option") << QStringList {"--fast"} << false << false << "" << -1
                                        << "Unknown option 'fast'.";
        // A single dash before a word is read as one long name, not as the short options f, a, s
        // and t: the message names "fast" whole.
        QTest::newRow("unknown single-dash word")
            << QStringList {"-fast"} << false << false << "" << -1 << "Unknown option 'fast'.";
        QTest::newRow("stray argument") << QStringList {"home"} << false << false << "" << -1
                                        << "Unexpected argument: home";
        // Options meant for Qt may still be among the arguments. Their values have to be skipped
        // with them, or "offscreen" would be refused as a stray argument, and the client's own
        // option behind them must still be read.
        QTest::newRow("Qt's platform and style")
            << QStringList {"-platform", "offscreen", "-style", "Basic", "--challenge-factor", "3"} << false << false
            << "" << 3 << "";
        // Two of these take a value and -reverse takes none, so the parser has to know which is
        // which.
        QTest::newRow("Qt's window options")
            << QStringList {"-qwindowgeometry", "400x300+0+0", "-qwindowtitle", "Hall", "-reverse"} << false << false
            << "" << -1 << "";
        // With "=" the value is in the same argument, so the next one, -v, must not be swallowed
        // as the value.
        QTest::newRow("Qt's option with =")
            << QStringList {"-qmljsdebugger=port:3768", "-v"} << false << true << "" << -1 << "";
        QTest::newRow("Qt's option with two dashes")
            << QStringList {"--platform=offscreen", "--help"} << true << false << "" << -1 << "";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QString, configPath);
        QFETCH(int, challengeFactor);
        QFETCH(QString, error);
        // parse() expects the program's name first, as in QCoreApplication::arguments(), so it is
        // put in front here.
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QCOMPARE(options.error, error);
        if (!error.isEmpty())
            return;
        QCOMPARE(options.helpRequested, help);
        QCOMPARE(options.versionRequested, version);
        QCOMPARE(options.configPath, configPath);
        // -1 stands for an absent factor, so a row cannot use -1 as a factor that was given.
        QCOMPARE(options.challengeFactor.value_or(-1), challengeFactor);
    }

    void server_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("passwordFromStdin");
        QTest::addColumn<QString>("passwordFile");
        QTest::addColumn<QString>("error");
        // The loop over bad servers below fills %1 with the refused text, so the message is
        // compared in full, including what it quotes.
        const QString badServer = QStringLiteral("--server needs HOST:PORT: a host name or address (IPv6 in "
                                                 "brackets), no spaces, and a port from 1 to 65535, not \"%1\"");
        QTest::newRow("address and port") << QStringList {"--server", "127.0.0.1:4100"} << "127.0.0.1"
                                          << "4100" << false << ""
                                          << "";
        QTest::newRow("name, password on stdin")
            << QStringList {"--server=home.lan:80", "--password-stdin"} << "home.lan"
            << "80" << true << ""
            << "";
        // 65535 is the highest port accepted; the 70000 below is refused.
        QTest::newRow("name, password in a file")
            << QStringList {"--server", "home.lan:65535", "--password-file", "/run/panel/password"} << "home.lan"
            << "65535" << false << "/run/panel/password"
            << "";
        // The brackets only separate the address from the port and are not part of the host that
        // is kept.
        QTest::newRow("IPv6 in brackets") << QStringList {"--server", "[::1]:4100"} << "::1"
                                          << "4100" << false << ""
                                          << "";
        // The port is kept as the text of its number, so 0800 and 800 come out the same.
        QTest::newRow("port with a leading zero") << QStringList {"--server", "hub:0800"} << "hub"
                                                  << "800" << false << ""
                                                  << "";
        // Each text is also its row's name. They cover a port that is missing, empty, 0, too large
        // or a word, a host that is missing, an IPv6 address without brackets or with one left
        // open, brackets around a name, spaces, and the parts of a web address that do not belong
        // here: user, path, query and fragment.
        for (const char *bad : {"home.lan", "home.lan:", "home.lan:0", "home.lan:70000", "home.lan:http", ":80",
                                "::1:4100", "[home.lan]:80", "home lan:80", "home.lan: 80", "user@home.lan:80",
                                "home.lan:80/panel", "home.lan:80?x=1", "home.lan:80#top", "[::1:4100"})
            QTest::newRow(bad) << QStringList {"--server", bad} << ""
                               << "" << false << "" << badServer.arg(QLatin1String(bad));
        // A password without a server would have nowhere to go, so either way of giving one is
        // refused on its own.
        QTest::newRow("stdin without server") << QStringList {"--password-stdin"} << ""
                                              << "" << false << ""
                                              << "--password-stdin goes with --server";
        QTest::newRow("file without server") << QStringList {"--password-file", "/tmp/p"} << ""
                                             << "" << false << ""
                                             << "--password-file goes with --server";
        // Both would name a source for the same password; the parser refuses them instead of
        // picking one.
        QTest::newRow("stdin and file") << QStringList {"--server", "hub:1", "--password-stdin", "--password-file",
                                                        "/tmp/p"}
                                        << ""
                                        << "" << false << ""
                                        << "--password-stdin and --password-file exclude each other";
    }

    void server()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(bool, passwordFromStdin);
        QFETCH(QString, passwordFile);
        QFETCH(QString, error);
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QCOMPARE(options.error, error);
        if (!error.isEmpty())
            return;
        QCOMPARE(options.serverHost, host);
        QCOMPARE(options.serverPort, port);
        QCOMPARE(options.passwordFromStdin, passwordFromStdin);
        QCOMPARE(options.passwordFile, passwordFile);
    }

    void linkOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("certificateFile");
        QTest::newRow("plain TCP") << QStringList {} << false << "";
        QTest::newRow("TLS") << QStringList {"--tls"} << true << "";
        QTest::newRow("pinned certificate")
            << QStringList {"--tls", "--certificate", "/etc/dalvo/server.pem"} << true << "/etc/dalvo/server.pem";
        // A relative path is resolved against the current folder while parsing, so a later change
        // of folder cannot alter its meaning. Naming a certificate does not switch TLS on: tls
        // stays false.
        QTest::newRow("relative certificate") << QStringList {"--certificate", "server.pem"} << false
                                              << QDir::current().absoluteFilePath(QStringLiteral("server.pem"));
    }

    void linkOptions()
    {
        QFETCH(QStringList, arguments);
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QCOMPARE(options.error, QString());
        // QTEST fetches the expected value from the named column itself, so no QFETCH is needed.
        QTEST(options.tls, "tls");
        QTEST(options.certificateFile, "certificateFile");
    }

    void weatherOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("error");
        QTest::newRow("none") << QStringList {} << ""
                              << ""
                              << ""
                              << "";
        // Mixes "--name value" with "--name=value"; the three settings have to arrive unchanged.
        QTest::newRow("all three") << QStringList {"--weather-lookup-url", "https://places.example.org",
                                                   "--weather-feed-url=http://127.0.0.1:4601/weather", "--weather-key",
                                                   Key}
                                   << "https://places.example.org"
                                   << "http://127.0.0.1:4601/weather" << Key << "";
        QTest::newRow("key too short") << QStringList {"--weather-key", Key.left(63)} << ""
                                       << ""
                                       << ""
                                       << "--weather-key must be 64 characters long, not 63";
        // 63 good characters and a "-" make 64, so the length passes and the refusal is about the
        // character alone.
        QTest::newRow("key with a character it may not hold")
            << QStringList {"--weather-key", Key.left(63) + "-"} << ""
            << ""
            << ""
            << "--weather-key may hold only letters, digits and \"_\"";
        // The allowed letters are ASCII ones. A test such as QChar::isLetter() would let this
        // letter through.
        QTest::newRow("key with a letter beyond ASCII") << QStringList {"--weather-key", Key.left(63) + "é"} << ""
                                                        << ""
                                                        << ""
                                                        << "--weather-key may hold only letters, digits and \"_\"";
        // The address itself is well formed; its scheme is what gets it refused.
        QTest::newRow("lookup not over http") << QStringList {"--weather-lookup-url", "file:///etc/places"} << ""
                                              << ""
                                              << ""
                                              << "--weather-lookup-url must be an http or https address";
        // The address must stop at its path, so "?u=c" is refused even though the scheme is right.
        QTest::newRow("feed with a query") << QStringList {"--weather-feed-url", "http://feed.example.org/w?u=c"} << ""
                                           << ""
                                           << ""
                                           << "--weather-feed-url must end with its path, without a query or fragment";
    }

    void weatherOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lookup);
        QFETCH(QString, feed);
        QFETCH(QString, key);
        QFETCH(QString, error);
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QCOMPARE(options.error, error);
        if (!error.isEmpty())
            return;
        QCOMPARE(options.weather.placeLookupUrl, lookup);
        QCOMPARE(options.weather.feedUrl, feed);
        QCOMPARE(options.weather.applicationKey, key);
    }

    void weatherSection_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("overrides"); // command-line arguments
        QTest::addColumn<QString>("settings"); // lookup|feed|key after both
        QTest::addColumn<QStringList>("refusals");
        // Shared by two rows: one takes it as it is, the other replaces its feedUrl from the
        // command line.
        const QByteArray section = "[weather]\nplaceLookupUrl=http://places.example.org/geo\n"
                                   "feedUrl=http://feed.example.org\napplicationKey="
            + Key.toLatin1() + "\n";
        // Three empty settings joined by "|" leave just the two separators.
        QTest::newRow("no section: nothing set") << QByteArray() << QStringList {} << "||" << QStringList {};
        QTest::newRow("all three") << section << QStringList {}
                                   << "http://places.example.org/geo|http://feed.example.org|" + Key << QStringList {};
        // Only the feed is given, so the lookup address and the key must still be the file's.
        QTest::newRow("the command line replaces what it gives")
            << section << QStringList {"--weather-feed-url", "https://other.example.org/feed"}
            << "http://places.example.org/geo|https://other.example.org/feed|" + Key << QStringList {};
        // "s3cret" has 6 characters. The message gives that length and not the text, so a key does
        // not end up in a log or on a screen. The bad value is not kept either: the settings stay
        // "||".
        QTest::newRow("a bad key refuses the start without quoting it")
            << QByteArray("[weather]\napplicationKey=s3cret\n") << QStringList {} << "||"
            << QStringList {"%1: weather/applicationKey must be 64 characters long, not 6"};
        QTest::newRow("a bad address") << QByteArray("[weather]\nfeedUrl=ftp://feed.example.org\n") << QStringList {}
                                       << "||" << QStringList {"%1: weather/feedUrl must be an http or https address"};
    }

    void weatherSection()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, overrides);
        QFETCH(QString, settings);
        QFETCH(QStringList, refusals);
        QTemporaryDir folder;
        const QString path = writeConfig(folder, contents);
        QVERIFY(!path.isEmpty());

        DeploymentConfig config;
        // A bad weather setting is not among the messages load() returns; it shows only in
        // refusals(), compared below.
        QCOMPARE(config.load(path), QStringList());
        // The folder's name is known only at run time, so the path is put into the expected texts
        // here.
        for (QString &refusal : refusals)
            refusal = refusal.arg(path);
        QCOMPARE(config.refusals(), refusals);
        // Comes after loading, so the command line wins, and after the refusals were compared, so
        // those are about the file alone. Settings the command line leaves out keep the file's
        // values.
        config.weather().overrideWith(CommandLineOptions::parse(QStringList {"dalvo-client"} + overrides).weather);
        const WeatherSettings &weather = config.weather();
        QCOMPARE(QStringList({weather.placeLookupUrl, weather.feedUrl, weather.applicationKey}).join(u'|'), settings);
        // In these rows the three settings are either all present or all empty, so the key alone
        // tells whether the settings are complete.
        QCOMPARE(weather.complete(), !weather.applicationKey.isEmpty());
    }

    void panel_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<QString>("location"); // "-": not given
        QTest::addColumn<QString>("error");
        QTest::newRow("neither") << QStringList {} << false << "-"
                                 << "";
        QTest::newRow("fullscreen") << QStringList {"--fullscreen"} << true << "-"
                                    << "";
        QTest::newRow("location") << QStringList {"--location", "Living Room"} << false << "Living Room"
                                  << "";
        QTest::newRow("both") << QStringList {"--fullscreen", "--location=Den"} << true << "Den"
                              << "";
        // A name made only of spaces counts as no name and is refused rather than ignored.
        QTest::newRow("blank location") << QStringList {"--location", " "} << false << "-"
                                        << "--location needs the name of a location";
    }

    void panel()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, fullscreen);
        QFETCH(QString, location);
        QFETCH(QString, error);
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QCOMPARE(options.error, error);
        if (!error.isEmpty())
            return;
        QCOMPARE(options.fullscreen, fullscreen);
        // "-" stands for an absent location.
        QCOMPARE(options.location.value_or(QStringLiteral("-")), location);
    }

    // The style is one of Qt's options, but it is also reported in the parsed options so that the
    // caller can apply it. It may be written with one dash or two.
    void qtStyleIsHandedOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("style"); // "-": none asked for
        QTest::newRow("none") << QStringList {} << "-";
        QTest::newRow("Qt's way") << QStringList {"-style", "Material"} << "Material";
        QTest::newRow("with =") << QStringList {"--style=Fusion"} << "Fusion";
    }

    void qtStyleIsHandedOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, style);
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QVERIFY(options.error.isEmpty());
        QCOMPARE(options.style.value_or(QStringLiteral("-")), style);
    }

    void helpListsEveryOptionButQts()
    {
        // Set before the help is built, since its text is expected to hold the version. The
        // unusual number cannot be mistaken for other text.
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        const QString help = CommandLineOptions::helpText();
        // A new option of the client has to be added to this list by hand to be covered. The
        // option's name is the failure message, so a missing one is named.
        for (const char *option :
             {"--help", "--version", "--config", "--challenge-factor", "--server", "--password-stdin",
              "--password-file", "--fullscreen", "--location", "--weather-lookup-url", "--weather-feed-url",
              "--weather-key", "--tls", "--certificate", "9.8.7"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // Qt's window options are accepted by the parser, as commandLine() shows, but left out of
        // the help.
        QVERIFY(!help.contains(QLatin1String("--qwindowgeometry")));
    }

    void configFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("challengeFactor");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<QString>("location");
        // Each with "%1" for the file's path.
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<bool>("tls");
        // Relative to the configuration file's folder.
        QTest::addColumn<QString>("certificate");
        // Rows that expect no change name the constant, so a new default needs no edits here.
        const int defaultFactor = DeploymentConfig::DefaultChallengeFactor;
        QTest::newRow("empty file keeps the defaults")
            << QByteArray() << defaultFactor << false << "" << QStringList {} << false << "";
        QTest::newRow("factor set") << QByteArray("[logon]\nchallengeFactor=104729\n") << 104729 << false << ""
                                    << QStringList {} << false << "";
        // A value that cannot be read is reported and the default stays in force, so loading goes
        // on instead of failing.
        QTest::newRow("factor not a number")
            << QByteArray("[logon]\nchallengeFactor=big\n") << defaultFactor << false << ""
            << QStringList {"%1: logon/challengeFactor is not a whole number"} << false << "";
        // The comma has to survive: Qt's INI format takes an unquoted comma as a separator between
        // list items, yet the location must come back as one string.
        QTest::newRow("wall panel") << QByteArray("[panel]\nfullscreen=true\nlocation=Living Room, North\n")
                                    << defaultFactor << true << "Living Room, North" << QStringList {} << false << "";
        // A word that is no truth value is reported, not quietly taken as false.
        QTest::newRow("fullscreen neither true nor false")
            << QByteArray("[panel]\nfullscreen=please\n") << defaultFactor << false << ""
            << QStringList {"%1: panel/fullscreen is neither true nor false"} << false << "";
        // The unknown key is reported without stopping the load: the 6 on the next line still
        // counts, and the 5 is not used.
        QTest::newRow("misspelt key, known ones still read")
            << QByteArray("[logon]\nchallengeFacter=5\nchallengeFactor=6\n") << 6 << false << ""
            << QStringList {"%1: unknown setting challengeFacter in [logon]"} << false << "";
        // The section holds two keys but gives one message, and neither key is applied to the
        // panel.
        QTest::newRow("unknown section named once")
            << QByteArray("[panle]\nfullscreen=true\nlocation=Den\n") << defaultFactor << false << ""
            << QStringList {"%1: unknown section [panle]"} << false << "";
        // The key's name is right but it has no section, so it is not taken for the one in
        // [logon].
        QTest::newRow("key outside any section")
            << QByteArray("challengeFactor=5\n") << defaultFactor << false << ""
            << QStringList {"%1: unknown setting challengeFactor outside any section"} << false << "";
        QTest::newRow("TLS on") << QByteArray("[link]\ntls=true\n") << defaultFactor << false << "" << QStringList {}
                                << true << "";
        QTest::newRow("TLS off") << QByteArray("[link]\ntls=false\n") << defaultFactor << false << "" << QStringList {}
                                 << false << "";
        QTest::newRow("TLS neither") << QByteArray("[link]\ntls=yes please\n") << defaultFactor << false << ""
                                     << QStringList {"%1: link/tls is neither true nor false"} << false << "";
        // The expected certificate is written relative to the file's folder; the test turns it
        // into the full path before comparing.
        QTest::newRow("pinned certificate")
            << QByteArray("[link]\ntls=true\ncertificate=pins/server.pem\n") << defaultFactor << false << ""
            << QStringList {} << true << "pins/server.pem";
        QTest::newRow("absolute certificate")
            << QByteArray("[link]\ncertificate=/etc/dalvo/server.pem\n") << defaultFactor << false << ""
            << QStringList {} << false << "/etc/dalvo/server.pem";
    }

    void configFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, challengeFactor);
        QFETCH(bool, fullscreen);
        QFETCH(QString, location);
        QFETCH(QStringList, problems);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("deployment.conf"));
        QVERIFY(writeFile(path, contents));

        DeploymentConfig config;
        // The path is known only now, so it replaces the %1 of each expected message.
        for (QString &problem : problems)
            problem = problem.arg(path);
        // Compares the whole list, so an extra message fails the row just as a missing one does.
        QCOMPARE(config.load(path), problems);
        QCOMPARE(config.challengeFactor(), challengeFactor);
        QCOMPARE(config.panel().fullscreen, fullscreen);
        QCOMPARE(config.panel().location, location);
        QTEST(config.link().tls, "tls");
        QFETCH(QString, certificate);
        // A relative certificate counts from the configuration file's folder, not the current one:
        // pins/server.pem becomes <folder>/pins/server.pem. QDir::filePath() returns an absolute
        // path unchanged. The empty case is kept apart because filePath() would turn it into the
        // folder's own path. The certificate itself is never created, so load() does not ask for
        // it to exist.
        QCOMPARE(config.link().certificateFile,
                 certificate.isEmpty() ? QString() : QDir(folder.path()).filePath(certificate));
    }

    void missingFileKeepsDefaults()
    {
        DeploymentConfig config;
        // For load() a missing file is normal and gives no message; unreadableReason() does report
        // it, as the next test shows.
        QVERIFY(config.load(QStringLiteral("/nonexistent/deployment.conf")).isEmpty());
        QCOMPARE(config.challengeFactor(), DeploymentConfig::DefaultChallengeFactor);
        QVERIFY(!config.link().tls);
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents"); // none: a folder of that name
        QTest::addColumn<QString>("reason"); // "%1": the path
        // "-" tells the test to create nothing under this name.
        QTest::newRow("missing") << "absent.conf" << QByteArray("-") << "%1 does not exist";
        QTest::newRow("folder") << "folder.conf" << QByteArray() << "%1 is a folder, not a settings file";
        // The bracket of the section is left open, which makes the whole file unreadable rather
        // than one setting.
        QTest::newRow("section never closed")
            << "broken.conf" << QByteArray("[logon\nchallengeFactor=5\n") << "%1 is not a readable INI file";
        QTest::newRow("readable") << "good.conf" << QByteArray("[logon]\nchallengeFactor=5\n") << "";
    }

    void unreadableFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        // Qt keeps a file it has read in memory: the second look goes to a copy.
        const QString path = folder.filePath(name);
        const QString copy = folder.filePath(QStringLiteral("copy-") + name);
        // Makes the same thing twice: a folder for empty contents, nothing for "-", otherwise a
        // file.
        for (const QString &made : {path, copy}) {
            if (contents.isEmpty())
                QVERIFY(QDir().mkdir(made));
            else if (contents != "-")
                QVERIFY(writeFile(made, contents));
        }
        // Fills in the path of whichever of the two was asked about; an empty reason means that
        // the file can be read.
        const auto expected = [&](const QString &at) { return reason.isEmpty() ? QString() : reason.arg(at); };
        QCOMPARE(DeploymentConfig::unreadableReason(path), expected(path));
        // A damaged file found in a configuration folder is a warning, not the end.
        DeploymentConfig config;
        // load() returns the text unreadableReason() gives, as its only message. The missing file
        // is the exception: it is passed over in silence.
        QCOMPARE(config.load(copy).join(u'\n'), contents == "-" ? QString() : expected(copy));
    }

    void fileOnlyItsOwnerMayNotReadIsRefused()
    {
        // Root is not held back by file permissions, so the file would be readable and the test
        // would fail for no good reason.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("locked.conf"));
        QVERIFY(writeFile(path, "[logon]\nchallengeFactor=5\n"));
        // Leaves the owner the right to write but not to read. The file has to be written before
        // this.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Only the beginning is compared, because what follows the colon is the detail of the
        // failure and may differ between systems.
        QVERIFY(DeploymentConfig::unreadableReason(path).startsWith(path + QStringLiteral(" cannot be read: ")));
    }

    // The system's file under XDG_CONFIG_DIRS, the user's under XDG_CONFIG_HOME.
    void usersFileOverridesTheSystems()
    {
        QTemporaryDir home;
        QTemporaryDir system;
        // Both variables have to be set before the paths are asked for. They stay set for the rest
        // of the process.
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", system.path().toLocal8Bit());
        // In test mode Qt uses a fixed folder of its own instead of XDG_CONFIG_HOME, so the mode
        // is off just while the paths are worked out and on again right after.
        QStandardPaths::setTestModeEnabled(false);
        const QStringList paths = DeploymentConfig::defaultPaths();
        QStandardPaths::setTestModeEnabled(true);

        const QString systemFile = system.filePath(QStringLiteral("DalvoClient/deployment.conf"));
        const QString usersFile = home.filePath(QStringLiteral("DalvoClient/deployment.conf"));
        // The system's file comes first because files are loaded in this order and the later one
        // wins. Neither file exists yet, so the list names places to look, not files found.
        QCOMPARE(paths, (QStringList {systemFile, usersFile}));
        // writeFile() creates no folders, so the DalvoClient folder is made in both places first.
        QVERIFY(QDir().mkpath(QFileInfo(systemFile).path()));
        QVERIFY(QDir().mkpath(QFileInfo(usersFile).path()));
        // The system's file sets the factor and the location, the user's only the factor, which
        // shows both replacing and keeping.
        QVERIFY(writeFile(systemFile, "[logon]\nchallengeFactor=11\n[panel]\nlocation=Hall\n"));
        QVERIFY(writeFile(usersFile, "[logon]\nchallengeFactor=13\n"));
        DeploymentConfig config;
        // Both files go into the same configuration object; a fresh one for each would lose the
        // system's values.
        for (const QString &path : paths)
            QVERIFY(config.load(path).isEmpty());
        QCOMPARE(config.challengeFactor(), 13);
        // The user's file says nothing about the location, and loading it does not reset Hall to
        // the default.
        QCOMPARE(config.panel().location, QStringLiteral("Hall"));
    }
};

QTEST_GUILESS_MAIN(DeploymentConfigTest)
#include "DeploymentConfigTest.moc"
