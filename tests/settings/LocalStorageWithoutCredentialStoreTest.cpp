/*
 * Exercises LocalStorage when passwords have nowhere to be saved. Tests open stores on an ini file
 * of their own and compare what is read back with what the log recorded. A password stays with the
 * store object it was given to, so reads from that object, reads after ClearAll() and reads from a
 * second object on the same file are told apart. The checks count log lines and therefore depend
 * on init() emptying the log.
 */
#include "SettingsTestSupport.h"
#include "log/Logger.h"
#include "settings/LocalStorage.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using dalvo::LocalStorage;
using dalvo::Logger;

// Runs with no credential store: D-Bus points at a socket that does not exist.
class LocalStorageWithoutCredentialStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void onlyAPasswordAsksTheCredentialStore();
    void passwordsLastForTheSessionOnly();
    void clearAllForgetsSessionPasswords();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void LocalStorageWithoutCredentialStoreTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void LocalStorageWithoutCredentialStoreTest::init()
{
    // Qt Test calls init() before each test function, so a file named after the running function,
    // such as clearAllForgetsSessionPasswords.ini, keeps one test's settings out of the next
    // although they share a directory.
    m_path = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".ini"));
    Logger::clear();
}

// Everything but a password reads without the credential store, so that the
// demo house and the list of servers start without it; the first password
// asks, once.
void LocalStorageWithoutCredentialStoreTest::onlyAPasswordAsksTheCredentialStore()
{
    {
        // The inner scope is needed because QSettings writes its pending changes on destruction,
        // so the file is complete before LocalStorage opens it.
        QSettings file(m_path, QSettings::IniFormat);
        file.setValue(QStringLiteral("IP"), QStringLiteral("10.0.0.1"));
        file.setValue(QStringLiteral("LocationServerCount"), QStringLiteral("1"));
        file.setValue(QStringLiteral("1_LocationName"), QStringLiteral("Home"));
    }
    LocalStorage store(m_path);
    const auto skipped = LocalStorage::Secrets::Skipped;
    // These reads have to come before the full ones below, since a single full read would already
    // put a line into the log that must still be empty here.
    QCOMPARE(store.activeServer(skipped), (dalvo::ServerEntry {.host = QStringLiteral("10.0.0.1")}));
    QCOMPARE(store.serverEntry(1, skipped), (dalvo::ServerEntry {.locationName = QStringLiteral("Home")}));
    QCOMPARE(store.LocationServerCount(), 1);
    QCOMPARE(Logger::CommLog(), QStringList());

    // Two full reads but one log line: the missing store is reported at the first password and not
    // again for the entry.
    QCOMPARE(store.activeServer().password, None);
    QCOMPARE(store.serverEntry(1).password, None);
    QCOMPARE(Logger::CommLog().size(), 1);
    QVERIFY2(Logger::CommLog().constFirst().contains(QStringLiteral("No credential store")),
             qPrintable(Logger::CommLog().constFirst()));
}

void LocalStorageWithoutCredentialStoreTest::passwordsLastForTheSessionOnly()
{
    const QString active = QStringLiteral("active-Secret-4711");
    const QString entry = QStringLiteral("entry-Secret-0815");
    {
        LocalStorage store(m_path);
        store.setLocationServerCount(1);
        store.setActiveServer({.host = QStringLiteral("10.0.0.1"), .password = active});
        store.setServerEntry(1, {.password = entry});
        QCOMPARE(store.activeServer().password, std::optional(active));
        QCOMPARE(store.serverEntry(1).password, std::optional(entry));
        // The checks below look at the log and the raw file, so writes still under way have to
        // finish first.
        store.waitForPendingWrites();
    }
    QCOMPARE(Logger::CommLog().size(), 1);
    const QString line = Logger::CommLog().constFirst();
    QVERIFY2(line.contains(QStringLiteral("<Error> No credential store")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("cannot be saved")), qPrintable(line));
    QVERIFY(!line.contains(active) && !line.contains(entry));

    const QByteArray bytes = fileBytes(m_path);
    // Finding the host proves that the file was written and could be read. fileBytes() returns an
    // empty array on failure, and the two password searches would pass on that without showing
    // anything.
    QVERIFY(bytes.contains("10.0.0.1"));
    QVERIFY(holdsNoTraceOf(bytes, active));
    QVERIFY(holdsNoTraceOf(bytes, entry));

    // A second object on the same file stands for the next program start: the host comes back, the
    // passwords do not.
    const LocalStorage reopened(m_path);
    QCOMPARE(reopened.activeServer().host, QStringLiteral("10.0.0.1"));
    QCOMPARE(reopened.activeServer().password, None);
    QCOMPARE(reopened.serverEntry(1).password, None);
}

void LocalStorageWithoutCredentialStoreTest::clearAllForgetsSessionPasswords()
{
    LocalStorage store(m_path);
    store.setActiveServer({.password = QStringLiteral("secret")});
    store.setServerEntry(1, {.password = QStringLiteral("secret")});
    store.ClearAll();
    QCOMPARE(store.activeServer().password, None);
    QCOMPARE(store.serverEntry(1).password, None);
}

QTEST_GUILESS_MAIN(LocalStorageWithoutCredentialStoreTest)
#include "LocalStorageWithoutCredentialStoreTest.moc"
