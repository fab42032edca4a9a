#include "settings/LocalStorage.h"

#include "SettingsTestSupport.h"
#include "log/Logger.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using dalvo::LocalStorage;
using dalvo::Logger;

// Runs inside a throw-away Secret Service, so passwords really reach a
// credential store.
class LocalStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void freshStoreReadsEmptyText_data();
    void freshStoreReadsEmptyText();
    void freshStoreHasNoEntryFields_data();
    void freshStoreHasNoEntryFields();
    void valuesSurviveANewInstance_data();
    void valuesSurviveANewInstance();
    void writingNoneRemovesTheKey_data();
    void writingNoneRemovesTheKey();
    void removeServerSettingDeletesTheEntryField_data();
    void removeServerSettingDeletesTheEntryField();
    void everyWriteReachesTheDiskAtOnce();
    void clearAllRemovesEverything();
    void passwordsNeverReachTheFile();
    void passwordWrittenJustBeforeQuittingIsStored();
    void failedWriteIsLoggedNotReported();
    void defaultFileIsInTheApplicationConfigFolder();

private:
    QString service() const;
    std::unique_ptr<LocalStorage> open() const;
    // A new instance over a copy of the file: QSettings may reuse what it
    // parsed for the same file in this process, a copy is surely read from disk.
    std::unique_ptr<LocalStorage> reopenFromDisk(LocalStorage &store) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

namespace {

// A value under a plain key or under an entry field.
struct Key
{
    int index; // 0 for a plain key
    QString name;
};

void write(LocalStorage &store, const Key &key, const std::optional<QString> &value)
{
    if (key.index == 0)
        store.WriteSetting(key.name, value);
    else
        store.WriteLocationServerSetting(key.index, key.name, value);
}

std::optional<QString> read(const LocalStorage &store, const Key &key)
{
    return key.index == 0 ? std::optional(store.ReadSetting(key.name))
                          : store.ReadLocationServerSetting(key.index, key.name);
}

} // namespace

void LocalStorageTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void LocalStorageTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("DalvoClient.ini"));
    Logger::clear();
}

// Each test has a service of its own, so none sees another's passwords.
QString LocalStorageTest::service() const
{
    return QStringLiteral("DalvoClientTest/%1/%2")
        .arg(QString::fromLatin1(QTest::currentTestFunction()), QString::fromLatin1(QTest::currentDataTag()));
}

std::unique_ptr<LocalStorage> LocalStorageTest::open() const
{
    return std::make_unique<LocalStorage>(m_path, service());
}

std::unique_ptr<LocalStorage> LocalStorageTest::reopenFromDisk(LocalStorage &store) const
{
    store.waitForPendingWrites();
    const QString copy = m_dir->filePath(QStringLiteral("copy.ini"));
    QFile::remove(copy);
    if (!QFile::copy(m_path, copy))
        return nullptr;
    return std::make_unique<LocalStorage>(copy, service());
}

void LocalStorageTest::freshStoreReadsEmptyText_data()
{
    QTest::addColumn<QString>("key");
    for (const char *key : {"IP", "Port", "Password", "ActiveLocationServer", "LocationServerCount"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void LocalStorageTest::freshStoreReadsEmptyText()
{
    QFETCH(QString, key);
    const auto store = open();
    QCOMPARE(store->ReadSetting(key), QString());
}

void LocalStorageTest::freshStoreHasNoEntryFields_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    for (int index : {-1, 1})
        for (const char *name : {"LocationName", "IP", "Port", "Password"})
            QTest::addRow("%d_%s", index, name) << index << QString::fromLatin1(name);
}

void LocalStorageTest::freshStoreHasNoEntryFields()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    const auto store = open();
    QCOMPARE(store->ReadLocationServerSetting(index, name), None);
}

void LocalStorageTest::valuesSurviveANewInstance_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    const QList<Key> keys {{0, QStringLiteral("IP")},
                           {0, QStringLiteral("Password")},
                           {3, QStringLiteral("LocationName")},
                           {3, QStringLiteral("Password")}};
    const QList<std::pair<const char *, QString>> values {
        {"empty text", QString()},
        {"plain", QStringLiteral("192.168.1.20")},
        {"comma", QStringLiteral("Home, upstairs")},
        {"blanks around", QStringLiteral("  padded  ")},
        {"INI syntax", QStringLiteral("a;b=c#d [e] \"f\" \\g")},
        {"QSettings escape", QStringLiteral("@Invalid()")},
        {"line break", QStringLiteral("one\r\ntwo")},
        {"non-ASCII", QStringLiteral("Zürich 東京 🔑")},
    };
    for (const Key &key : keys)
        for (const auto &[tag, value] : values)
            QTest::addRow("%d_%s %s", key.index, qPrintable(key.name), tag) << key.index << key.name << value;
}

void LocalStorageTest::valuesSurviveANewInstance()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const Key key {index, name};
    const std::optional<QString> expected(value);

    const auto store = open();
    // Entry passwords are fetched at start-up for the entries counted.
    store->WriteSetting(QStringLiteral("LocationServerCount"), QStringLiteral("3"));
    write(*store, key, expected);
    QCOMPARE(read(*store, key), expected);

    const auto reopened = reopenFromDisk(*store);
    QVERIFY(reopened);
    QCOMPARE(read(*reopened, key), expected);
    QVERIFY2(Logger::CommLog().isEmpty(), qPrintable(Logger::CommLog().join(QString())));
}

void LocalStorageTest::writingNoneRemovesTheKey_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("Port") << 0 << QStringLiteral("Port");
    QTest::newRow("Password") << 0 << QStringLiteral("Password");
    QTest::newRow("1_IP") << 1 << QStringLiteral("IP");
    QTest::newRow("1_Password") << 1 << QStringLiteral("Password");
}

void LocalStorageTest::writingNoneRemovesTheKey()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    const Key key {index, name};
    const std::optional<QString> absent = index == 0 ? std::optional(QString()) : None;

    const auto store = open();
    store->WriteSetting(QStringLiteral("LocationServerCount"), QStringLiteral("1"));
    write(*store, key, QStringLiteral("8080"));
    write(*store, key, None);
    QCOMPARE(read(*store, key), absent);

    const auto reopened = reopenFromDisk(*store);
    QVERIFY(reopened);
    QCOMPARE(read(*reopened, key), absent);
}

void LocalStorageTest::removeServerSettingDeletesTheEntryField_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain field") << QStringLiteral("LocationName");
    QTest::newRow("password") << QStringLiteral("Password");
}

void LocalStorageTest::removeServerSettingDeletesTheEntryField()
{
    QFETCH(QString, name);
    const auto store = open();
    store->WriteSetting(QStringLiteral("LocationServerCount"), QStringLiteral("2"));
    store->WriteLocationServerSetting(1, name, QStringLiteral("first"));
    store->WriteLocationServerSetting(2, name, QStringLiteral("second"));
    store->RemoveServerSetting(1, name);
    QCOMPARE(store->ReadLocationServerSetting(1, name), None);

    const auto reopened = reopenFromDisk(*store);
    QVERIFY(reopened);
    QCOMPARE(reopened->ReadLocationServerSetting(1, name), None);
    QCOMPARE(reopened->ReadLocationServerSetting(2, name), QStringLiteral("second"));
}

void LocalStorageTest::everyWriteReachesTheDiskAtOnce()
{
    LocalStorage store(m_path, service());
    store.WriteSetting(QStringLiteral("Port"), QStringLiteral("8080"));
    QVERIFY(fileBytes(m_path).contains("Port=8080"));
    store.WriteLocationServerSetting(2, QStringLiteral("IP"), QStringLiteral("10.0.0.2"));
    QVERIFY(fileBytes(m_path).contains("2_IP=10.0.0.2"));
}

void LocalStorageTest::clearAllRemovesEverything()
{
    const Key keys[] {{0, QStringLiteral("IP")},           {0, QStringLiteral("Port")},
                      {0, QStringLiteral("Password")},     {0, QStringLiteral("ActiveLocationServer")},
                      {1, QStringLiteral("LocationName")}, {1, QStringLiteral("Password")}};
    {
        const auto store = open();
        store->WriteSetting(QStringLiteral("LocationServerCount"), QStringLiteral("1"));
        for (const Key &key : keys)
            write(*store, key, QStringLiteral("value of ") + key.name);
        store->ClearAll();

        QVERIFY(!QFile::exists(m_path));
        QCOMPARE(store->ReadSetting(QStringLiteral("LocationServerCount")), QString());
        for (const Key &key : keys)
            QCOMPARE(read(*store, key), key.index == 0 ? std::optional(QString()) : None);
    }
    QVERIFY(!QFile::exists(m_path));

    // Counted again, as the setup screen does after clearing, so that the
    // entry's password would be fetched if it were still stored.
    {
        const auto store = open();
        store->WriteSetting(QStringLiteral("LocationServerCount"), QStringLiteral("1"));
    }
    const auto reopened = open();
    QCOMPARE(reopened->ReadSetting(QStringLiteral("LocationServerCount")), QStringLiteral("1"));
    for (const Key &key : keys)
        QCOMPARE(read(*reopened, key), key.index == 0 ? std::optional(QString()) : None);
}

void LocalStorageTest::passwordsNeverReachTheFile()
{
    const QString active = QStringLiteral("active-Secret-4711");
    const QString entry = QStringLiteral("entry-Secret-0815");
    {
        LocalStorage store(m_path, service());
        store.WriteSetting(QStringLiteral("LocationServerCount"), QStringLiteral("1"));
        store.WriteSetting(QStringLiteral("Password"), active);
        store.WriteLocationServerSetting(1, QStringLiteral("Password"), entry);
        store.WriteLocationServerSetting(1, QStringLiteral("IP"), QStringLiteral("10.0.0.1"));
    }
    const QByteArray bytes = fileBytes(m_path);
    QVERIFY(bytes.contains("10.0.0.1"));
    QVERIFY(holdsNoTraceOf(bytes, active));
    QVERIFY(holdsNoTraceOf(bytes, entry));
}

void LocalStorageTest::passwordWrittenJustBeforeQuittingIsStored()
{
    LocalStorage(m_path, service()).WriteSetting(QStringLiteral("Password"), QStringLiteral("last-word"));

    // Asked from outside, with no event loop left to finish the write.
    QProcess lookup;
    lookup.start(QStringLiteral("secret-tool"),
                 {QStringLiteral("lookup"), QStringLiteral("server"), service(), QStringLiteral("user"),
                  QStringLiteral("Password")});
    QVERIFY(lookup.waitForFinished());
    QCOMPARE(lookup.readAllStandardOutput(), QByteArray("last-word"));
}

void LocalStorageTest::failedWriteIsLoggedNotReported()
{
    // A plain file where the settings folder should be.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    LocalStorage store(blocker + QStringLiteral("/DalvoClient.ini"), service());
    store.WriteSetting(QStringLiteral("IP"), QStringLiteral("10.0.0.1"));
    QCOMPARE(Logger::CommLog().size(), 1);
    QVERIFY(Logger::CommLog().constFirst().contains(QStringLiteral("<Error> Settings not saved")));
    QCOMPARE(store.ReadSetting(QStringLiteral("IP")), QStringLiteral("10.0.0.1"));
}

void LocalStorageTest::defaultFileIsInTheApplicationConfigFolder()
{
    const QString path
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/DalvoClient.ini");
    LocalStorage store;
    store.WriteSetting(QStringLiteral("IP"), QStringLiteral("10.0.0.1"));
    QVERIFY(QFile::exists(path));
    store.ClearAll();
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(LocalStorageTest)
#include "LocalStorageTest.moc"
