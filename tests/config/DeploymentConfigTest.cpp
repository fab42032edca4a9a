#include "config/DeploymentConfig.h"

#include "config/CommandLineOptions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dalvo;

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

    void linkOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("certificateFile");
        QTest::newRow("plain TCP") << QStringList {} << false << "";
        QTest::newRow("TLS") << QStringList {"--tls"} << true << "";
        QTest::newRow("pinned certificate")
            << QStringList {"--tls", "--certificate", "/etc/dalvo/server.pem"} << true << "/etc/dalvo/server.pem";
        QTest::newRow("relative certificate") << QStringList {"--certificate", "server.pem"} << false
                                              << QDir::current().absoluteFilePath(QStringLiteral("server.pem"));
    }

    void linkOptions()
    {
        QFETCH(QStringList, arguments);
        const auto options = CommandLineOptions::parse(QStringList {"dalvo-client"} + arguments);
        QCOMPARE(options.error, QString());
        QTEST(options.tls, "tls");
        QTEST(options.certificateFile, "certificateFile");
    }

    void helpListsEveryOption()
    {
        const QString help = CommandLineOptions::helpText();
        for (const char *option :
             {"--help", "--config", "--challenge-factor", "--server", "--password-stdin", "--tls", "--certificate"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }

    void configFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("challengeFactor");
        QTest::addColumn<int>("problems");
        QTest::addColumn<bool>("tls");
        // Relative to the configuration file's folder.
        QTest::addColumn<QString>("certificate");
        const int defaultFactor = DeploymentConfig::DefaultChallengeFactor;
        QTest::newRow("empty file keeps the default") << QByteArray() << defaultFactor << 0 << false << "";
        QTest::newRow("factor set") << QByteArray("[logon]\nchallengeFactor=104729\n") << 104729 << 0 << false << "";
        QTest::newRow("factor not a number")
            << QByteArray("[logon]\nchallengeFactor=big\n") << defaultFactor << 1 << false << "";
        QTest::newRow("TLS on") << QByteArray("[link]\ntls=true\n") << defaultFactor << 0 << true << "";
        QTest::newRow("TLS off") << QByteArray("[link]\ntls=false\n") << defaultFactor << 0 << false << "";
        QTest::newRow("TLS neither") << QByteArray("[link]\ntls=yes please\n") << defaultFactor << 1 << false << "";
        QTest::newRow("pinned certificate") << QByteArray("[link]\ntls=true\ncertificate=pins/server.pem\n")
                                            << defaultFactor << 0 << true << "pins/server.pem";
        QTest::newRow("absolute certificate") << QByteArray("[link]\ncertificate=/etc/dalvo/server.pem\n")
                                              << defaultFactor << 0 << false << "/etc/dalvo/server.pem";
    }

    void configFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, challengeFactor);
        QFETCH(int, problems);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("deployment.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();

        DeploymentConfig config;
        QCOMPARE(config.load(path).size(), problems);
        QCOMPARE(config.challengeFactor(), challengeFactor);
        QTEST(config.link().tls, "tls");
        QFETCH(QString, certificate);
        QCOMPARE(config.link().certificateFile,
                 certificate.isEmpty() ? QString() : QDir(folder.path()).filePath(certificate));
    }

    void missingFileKeepsDefaults()
    {
        DeploymentConfig config;
        QVERIFY(config.load(QStringLiteral("/nonexistent/deployment.conf")).isEmpty());
        QCOMPARE(config.challengeFactor(), DeploymentConfig::DefaultChallengeFactor);
        QVERIFY(!config.link().tls);
    }
};

QTEST_GUILESS_MAIN(DeploymentConfigTest)
#include "DeploymentConfigTest.moc"
