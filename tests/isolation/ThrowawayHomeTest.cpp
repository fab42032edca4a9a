/*
 * Checks where Qt would write during a test run, first for the home folder and then for a table of
 * standard locations. Both checks hand the path to isThrowaway(), and the path is printed when it
 * is refused.
 */
#include "ThrowawayHome.h"

#include <QStandardPaths>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using dalvo::test::isThrowaway;

// CTest gives every test a HOME and XDG folders of its own: whatever a test
// writes through QStandardPaths, the log file in the documents folder
// included, stays out of the person's own folders.
class ThrowawayHomeTest : public QObject
{
    Q_OBJECT

private slots:
    void homeIsNotThePersonsOwn()
    {
        // The account entry does not depend on the HOME variable, so it still gives the real home
        // after HOME has been replaced. Both paths are cleaned before comparing, since a trailing
        // slash would make equal folders look different.
        const passwd *account = getpwuid(getuid());
        QVERIFY(account);
        const QString realHome = QDir::cleanPath(QString::fromLocal8Bit(account->pw_dir));
        QVERIFY(QDir::cleanPath(QDir::homePath()) != realHome);
        QVERIFY2(isThrowaway(QDir::homePath()), qPrintable(QDir::homePath()));
    }

    void everyWritableFolderIsThrowaway_data()
    {
        QTest::addColumn<QStandardPaths::StandardLocation>("location");
        QTest::addColumn<bool>("testMode");
        const QList<std::pair<const char *, QStandardPaths::StandardLocation>> locations {
            {"documents", QStandardPaths::DocumentsLocation},
            {"home", QStandardPaths::HomeLocation},
            {"application config", QStandardPaths::AppConfigLocation},
            {"application data", QStandardPaths::AppDataLocation},
            {"config", QStandardPaths::GenericConfigLocation},
            {"data", QStandardPaths::GenericDataLocation},
            {"cache", QStandardPaths::GenericCacheLocation},
            {"runtime", QStandardPaths::RuntimeLocation},
        };
        // Two rows per location, because Qt's test mode can send the same location to another
        // folder.
        for (const auto &[name, location] : locations) {
            QTest::addRow("%s", name) << location << false;
            QTest::addRow("%s, test mode", name) << location << true;
        }
    }

    void everyWritableFolderIsThrowaway()
    {
        QFETCH(QStandardPaths::StandardLocation, location);
        QFETCH(bool, testMode);
        QStandardPaths::setTestModeEnabled(testMode);
        const QString folder = QStandardPaths::writableLocation(location);
        // Switched off before the check, because a failing QVERIFY2 returns at once and would
        // leave test mode on for whatever runs next.
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY2(isThrowaway(folder), qPrintable(folder));
    }
};

QTEST_GUILESS_MAIN(ThrowawayHomeTest)
#include "ThrowawayHomeTest.moc"
