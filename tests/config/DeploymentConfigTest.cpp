#include "config/DeploymentConfig.h"

#include "config/CommandLineOptions.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dalvo;

namespace {

const QString Key = QStringLiteral("Az09_xyzAz09_xyzAz09_xyzAz09_xyzAz09_xyzAz09_xyzAz09_xyzAz09_xyz");

// The path of a configuration file in the folder, or empty when it cannot
// be written.
QString writeConfig(const QTemporaryDir &folder, const QByteArray &contents)
{
    const QString path = folder.filePath(QStringLiteral("deployment.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return {};
    return path;
}

} // namespace

class DeploymentConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("configPath");
        QTest::addColumn<int>("challengeFactor"); // -1: not given
        QTest::addColumn<QString>("error");
        const QString defaultPath = DeploymentConfig::defaultPath();
        QTest::newRow("nothing") << QStringList {} << false << defaultPath << -1 << "";
        QTest::newRow("help") << QStringList {"--help"} << true << defaultPath << -1 << "";
        QTest::newRow("config file") << QStringList {"--config", "/etc/dalvo.conf"} << false << "/etc/dalvo.conf" << -1
                                     << "";
        QTest::newRow("challenge factor")
            << QStringList {"--challenge-factor", "31"} << false << defaultPath << 31 << "";
        QTest::newRow("challenge factor with =")
            << QStringList {"--challenge-factor=-5"} << false << defaultPath << -5 << "";
        QTest::newRow("challenge factor not a number")
            << QStringList {"--challenge-factor", "seven"} << false << defaultPath << -1
            << "--challenge-factor needs a whole number, not \"seven\"";
        QTest::newRow("challenge factor missing its value")
            << QStringList {"--challenge-factor"} << false << "" << -1 << "Missing value after '--challenge-factor'.";
        QTest::newRow("unknown option") << QStringList {"--fast"} << false << "" << -1 << "Unknown option 'fast'.";
        QTest::newRow("stray argument") << QStringList {"home"} << false << "" << -1 << "Unexpected argument: home";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        QFETCH(QString, configPath);
        QFETCH(int, challengeFactor);
        QFETCH(QString, error);
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QCOMPARE(options.error, error);
        if (!error.isEmpty())
            return;
        QCOMPARE(options.helpRequested, help);
        QCOMPARE(options.configPath, configPath);
        QCOMPARE(options.challengeFactor.value_or(-1), challengeFactor);
    }

    void server_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("passwordFromStdin");
        QTest::addColumn<QString>("error");
        QTest::newRow("address and port") << QStringList {"--server", "127.0.0.1:4100"} << "127.0.0.1"
                                          << "4100" << false << "";
        QTest::newRow("name, password on stdin")
            << QStringList {"--server=home.lan:80", "--password-stdin"} << "home.lan"
            << "80" << true << "";
        QTest::newRow("IPv6 in brackets") << QStringList {"--server", "[::1]:4100"} << "::1"
                                          << "4100" << false << "";
        QTest::newRow("no port") << QStringList {"--server", "home.lan"} << ""
                                 << "" << false
                                 << "--server needs HOST:PORT with a port from 0 to 65535, not \"home.lan\"";
        QTest::newRow("port out of range") << QStringList {"--server", "home.lan:70000"} << ""
                                           << "" << false
                                           << "--server needs HOST:PORT with a port from 0 to 65535, not "
                                              "\"home.lan:70000\"";
        QTest::newRow("no host") << QStringList {"--server", ":80"} << ""
                                 << "" << false << "--server needs HOST:PORT with a port from 0 to 65535, not \":80\"";
        QTest::newRow("password without server") << QStringList {"--password-stdin"} << ""
                                                 << "" << false << "--password-stdin goes with --server";
    }

    void server()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(bool, passwordFromStdin);
        QFETCH(QString, error);
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QCOMPARE(options.error, error);
        if (!error.isEmpty())
            return;
        QCOMPARE(options.serverHost, host);
        QCOMPARE(options.serverPort, port);
        QCOMPARE(options.passwordFromStdin, passwordFromStdin);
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
        QTest::newRow("all three") << QStringList {"--weather-lookup-url", "https://places.example.org",
                                                   "--weather-feed-url=http://127.0.0.1:4601/weather", "--weather-key",
                                                   Key}
                                   << "https://places.example.org"
                                   << "http://127.0.0.1:4601/weather" << Key << "";
        QTest::newRow("key too short") << QStringList {"--weather-key", Key.left(63)} << ""
                                       << ""
                                       << ""
                                       << "--weather-key must be 64 characters long, not 63";
        QTest::newRow("key with a character it may not hold")
            << QStringList {"--weather-key", Key.left(63) + "-"} << ""
            << ""
            << ""
            << "--weather-key may hold only letters, digits and \"_\"";
        QTest::newRow("key with a letter beyond ASCII") << QStringList {"--weather-key", Key.left(63) + "é"} << ""
                                                        << ""
                                                        << ""
                                                        << "--weather-key may hold only letters, digits and \"_\"";
        QTest::newRow("lookup not over http") << QStringList {"--weather-lookup-url", "file:///etc/places"} << ""
                                              << ""
                                              << ""
                                              << "--weather-lookup-url must be an http or https address";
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
        const QByteArray section = "[weather]\nplaceLookupUrl=http://places.example.org/geo\n"
                                   "feedUrl=http://feed.example.org\napplicationKey="
            + Key.toLatin1() + "\n";
        QTest::newRow("no section: nothing set") << QByteArray() << QStringList {} << "||" << QStringList {};
        QTest::newRow("all three") << section << QStringList {}
                                   << "http://places.example.org/geo|http://feed.example.org|" + Key << QStringList {};
        QTest::newRow("the command line replaces what it gives")
            << section << QStringList {"--weather-feed-url", "https://other.example.org/feed"}
            << "http://places.example.org/geo|https://other.example.org/feed|" + Key << QStringList {};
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
        QCOMPARE(config.load(path), QStringList());
        for (QString &refusal : refusals)
            refusal = refusal.arg(path);
        QCOMPARE(config.refusals(), refusals);
        config.weather().overrideWith(CommandLineOptions::parse(QStringList {"dalvo-client"} + overrides).weather);
        const WeatherSettings &weather = config.weather();
        QCOMPARE(QStringList({weather.placeLookupUrl, weather.feedUrl, weather.applicationKey}).join(u'|'), settings);
        QCOMPARE(weather.complete(), !weather.applicationKey.isEmpty());
    }

    void helpListsEveryOption()
    {
        const QString help = CommandLineOptions::helpText();
        for (const char *option : {"--help", "--config", "--challenge-factor", "--server", "--password-stdin",
                                   "--weather-lookup-url", "--weather-feed-url", "--weather-key"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }

    void configFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("challengeFactor");
        QTest::addColumn<int>("problems");
        QTest::newRow("empty file keeps the default")
            << QByteArray() << int(DeploymentConfig::DefaultChallengeFactor) << 0;
        QTest::newRow("factor set") << QByteArray("[logon]\nchallengeFactor=104729\n") << 104729 << 0;
        QTest::newRow("factor not a number")
            << QByteArray("[logon]\nchallengeFactor=big\n") << int(DeploymentConfig::DefaultChallengeFactor) << 1;
    }

    void configFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, challengeFactor);
        QFETCH(int, problems);
        QTemporaryDir folder;
        const QString path = writeConfig(folder, contents);
        QVERIFY(!path.isEmpty());

        DeploymentConfig config;
        QCOMPARE(config.load(path).size(), problems);
        QCOMPARE(config.challengeFactor(), challengeFactor);
    }

    void missingFileKeepsDefaults()
    {
        DeploymentConfig config;
        QVERIFY(config.load(QStringLiteral("/nonexistent/deployment.conf")).isEmpty());
        QCOMPARE(config.challengeFactor(), DeploymentConfig::DefaultChallengeFactor);
    }
};

QTEST_GUILESS_MAIN(DeploymentConfigTest)
#include "DeploymentConfigTest.moc"
