#include "SettingsTestSupport.h"
#include "log/Logger.h"
#include "settings/LocalStorage.h"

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
    m_path = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".ini"));
    Logger::clear();
}

void LocalStorageWithoutCredentialStoreTest::passwordsLastForTheSessionOnly()
{
    const QString active = QStringLiteral("active-Secret-4711");
    const QString entry = QStringLiteral("entry-Secret-0815");
    {
        LocalStorage store(m_path);
        store.WriteSetting(QStringLiteral("LocationServerCount"), QStringLiteral("1"));
        store.WriteSetting(QStringLiteral("IP"), QStringLiteral("10.0.0.1"));
        store.WriteSetting(QStringLiteral("Password"), active);
        store.WriteLocationServerSetting(1, QStringLiteral("Password"), entry);
        QCOMPARE(store.ReadSetting(QStringLiteral("Password")), active);
        QCOMPARE(store.ReadLocationServerSetting(1, QStringLiteral("Password")), std::optional(entry));
        store.waitForPendingWrites();
    }
    QCOMPARE(Logger::CommLog().size(), 1);
    const QString line = Logger::CommLog().constFirst();
    QVERIFY2(line.contains(QStringLiteral("<Error> No credential store")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("cannot be saved")), qPrintable(line));
    QVERIFY(!line.contains(active) && !line.contains(entry));

    const QByteArray bytes = fileBytes(m_path);
    QVERIFY(bytes.contains("10.0.0.1"));
    QVERIFY(holdsNoTraceOf(bytes, active));
    QVERIFY(holdsNoTraceOf(bytes, entry));

    const LocalStorage reopened(m_path);
    QCOMPARE(reopened.ReadSetting(QStringLiteral("IP")), QStringLiteral("10.0.0.1"));
    QCOMPARE(reopened.ReadSetting(QStringLiteral("Password")), QString());
    QCOMPARE(reopened.ReadLocationServerSetting(1, QStringLiteral("Password")), None);
}

void LocalStorageWithoutCredentialStoreTest::clearAllForgetsSessionPasswords()
{
    LocalStorage store(m_path);
    store.WriteSetting(QStringLiteral("Password"), QStringLiteral("secret"));
    store.WriteLocationServerSetting(1, QStringLiteral("Password"), QStringLiteral("secret"));
    store.ClearAll();
    QCOMPARE(store.ReadSetting(QStringLiteral("Password")), QString());
    QCOMPARE(store.ReadLocationServerSetting(1, QStringLiteral("Password")), None);
}

QTEST_GUILESS_MAIN(LocalStorageWithoutCredentialStoreTest)
#include "LocalStorageWithoutCredentialStoreTest.moc"
