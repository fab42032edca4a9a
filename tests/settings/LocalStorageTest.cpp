/*
 * Checks the settings store against a real file and a real credential store. Values are written
 * through one LocalStorage and mostly read back through another, since only a second instance
 * shows what was stored outside the first. Each test gets a fresh folder from init() and its own
 * service name from service(). The first instance must have finished its password writes before a
 * second one looks for them, either by being destroyed or through waitForPendingWrites(). Key with
 * server(), write() and read() lets one data table reach different fields of the active server and
 * of the numbered entries.
 */
#include "settings/LocalStorage.h"

#include "RawSettings.h"
#include "SettingsTestSupport.h"
#include "log/Logger.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using dalvo::LocalStorage;
using dalvo::Logger;
using dalvo::ServerEntry;

// Runs inside a throw-away Secret Service, so passwords really reach a
// credential store.
class LocalStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void freshStoreHoldsNoServer_data();
    void freshStoreHoldsNoServer();
    void valuesSurviveANewInstance_data();
    void valuesSurviveANewInstance();
    void writingNoneRemovesTheKey_data();
    void writingNoneRemovesTheKey();
    void accessorsWriteTheKeysOfTheFile();
    void damagedCountsAreBounded_data();
    void damagedCountsAreBounded();
    void everyWriteReachesTheDiskAtOnce();
    void clearAllRemovesEverything();
    void passwordsNeverReachTheFile();
    void passwordWrittenJustBeforeQuittingIsStored();
    void failedWriteIsLoggedNotReported();
    void defaultFileIsInTheApplicationConfigFolder();

private:
    QString service() const;
    // Repeated calls within a test use the same file and service, so a later store sees what an
    // earlier one left.
    std::unique_ptr<LocalStorage> open() const;
    // A new instance over a copy of the file: QSettings may reuse what it
    // parsed for the same file in this process, a copy is surely read from disk.
    std::unique_ptr<LocalStorage> reopenFromDisk(LocalStorage &store) const;

    // Replaced by init(), which deletes the former folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

namespace {

using Field = std::optional<QString> ServerEntry::*;

// A field of the active server (index 0) or of an entry.
struct Key
{
    int index;
    Field field;
    const char *name; // the row's tag
};

ServerEntry server(const LocalStorage &store, int index)
{
    return index == 0 ? store.activeServer() : store.serverEntry(index);
}

// The setters take a whole ServerEntry, so the entry is read, changed in one field and written
// back. The other fields return as they were read; starting from an empty entry would remove them.
void write(LocalStorage &store, const Key &key, const std::optional<QString> &value)
{
    ServerEntry changed = server(store, key.index);
    // key.field is evaluated first and then picks the member of changed.
    changed.*key.field = value;
    if (key.index == 0)
        store.setActiveServer(changed);
    else
        store.setServerEntry(key.index, changed);
}

std::optional<QString> read(const LocalStorage &store, const Key &key)
{
    // server() returns a temporary, so the field must go back by value; a reference would dangle.
    return server(store, key.index).*key.field;
}

void addKeyColumns()
{
    // Rows of the tables using these columns must begin with index and field, followed by any
    // column the table adds itself.
    QTest::addColumn<int>("index");
    QTest::addColumn<Field>("field");
}

} // namespace

void LocalStorageTest::initTestCase()
{
    // Points the standard folders at a separate test location, so that the test of the default
    // file does not touch a user's settings.
    QStandardPaths::setTestModeEnabled(true);
}

// Qt Test calls this before each data row, not just once for each function, so rows share neither
// a file nor a log.
void LocalStorageTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("DalvoClient.ini"));
    // The log is shared by the whole process, and errors left from an earlier row would upset the
    // tests that look at its lines.
    Logger::clear();
}

// Each test has a service of its own, so none sees another's passwords.
QString LocalStorageTest::service() const
{
    // For example "DalvoClientTest/writingNoneRemovesTheKey/Port". In a test without rows the tag
    // is empty and the name ends in a slash.
    return QStringLiteral("DalvoClientTest/%1/%2")
        .arg(QString::fromLatin1(QTest::currentTestFunction()), QString::fromLatin1(QTest::currentDataTag()));
}

std::unique_ptr<LocalStorage> LocalStorageTest::open() const
{
    return std::make_unique<LocalStorage>(m_path, service());
}

std::unique_ptr<LocalStorage> LocalStorageTest::reopenFromDisk(LocalStorage &store) const
{
    // The copied file holds no passwords; the new instance looks them up under the same service.
    // Without this wait it could ask before they are stored.
    store.waitForPendingWrites();
    const QString copy = m_dir->filePath(QStringLiteral("copy.ini"));
    // QFile::copy() does not overwrite, so an earlier copy has to go first.
    QFile::remove(copy);
    // Callers check for the null pointer before using the store.
    if (!QFile::copy(m_path, copy))
        return nullptr;
    return std::make_unique<LocalStorage>(copy, service());
}

void LocalStorageTest::freshStoreHoldsNoServer_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("active") << 0;
    // Only 0 means the active server, so -1 is passed on to serverEntry().
    QTest::newRow("Home entry") << -1;
    QTest::newRow("entry 1") << 1;
}

void LocalStorageTest::freshStoreHoldsNoServer()
{
    QFETCH(int, index);
    const auto store = open();
    QCOMPARE(server(*store, index), ServerEntry {});
    QCOMPARE(store->LocationServerCount(), 0);
    // With nothing stored, the plain count is 0 while the stored count is none.
    QCOMPARE(store->storedLocationServerCount(), std::nullopt);
}

void LocalStorageTest::valuesSurviveANewInstance_data()
{
    addKeyColumns();
    QTest::addColumn<QString>("value");
    // Two keys of the active server and two of entry 3, each set holding a password and a field
    // kept in the file. With eight values apiece this makes 32 rows.
    const Key keys[] {{0, &ServerEntry::host, "IP"},
                      {0, &ServerEntry::password, "Password"},
                      {3, &ServerEntry::locationName, "LocationName"},
                      {3, &ServerEntry::password, "Password"}};
    // Several of these mean something in the file format: QSettings reads an unquoted comma as a
    // list and a leading @ as an encoded value, and line breaks end an entry. They must come back
    // as plain text.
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
    // The tag joins both loops, as in "3_Password comma", which keeps the row names and thus the
    // service names distinct.
    for (const Key &key : keys)
        for (const auto &[tag, value] : values)
            QTest::addRow("%d_%s %s", key.index, key.name, tag) << key.index << key.field << value;
}

void LocalStorageTest::valuesSurviveANewInstance()
{
    QFETCH(int, index);
    QFETCH(Field, field);
    QFETCH(QString, value);
    const Key key {index, field, ""};
    // Wrapped so that the "empty text" row expects a value that is present but empty, not none.
    const std::optional<QString> expected(value);

    const auto store = open();
    // Entry passwords are fetched at start-up for the entries counted.
    store->setLocationServerCount(3);
    write(*store, key, expected);
    // The writing instance must already answer with the new value, before anything is reopened.
    QCOMPARE(read(*store, key), expected);

    const auto reopened = reopenFromDisk(*store);
    QVERIFY(reopened);
    QCOMPARE(read(*reopened, key), expected);
    // A failed save is reported only through the log, so the log must be empty; its lines are
    // printed if it is not.
    QVERIFY2(Logger::CommLog().isEmpty(), qPrintable(Logger::CommLog().join(QString())));
}

void LocalStorageTest::writingNoneRemovesTheKey_data()
{
    addKeyColumns();
    QTest::newRow("Port") << 0 << Field(&ServerEntry::port);
    QTest::newRow("Password") << 0 << Field(&ServerEntry::password);
    QTest::newRow("1_IP") << 1 << Field(&ServerEntry::host);
    QTest::newRow("1_LocationName") << 1 << Field(&ServerEntry::locationName);
    QTest::newRow("1_Password") << 1 << Field(&ServerEntry::password);
}

// Entry 2's field stays: only the key written goes.
void LocalStorageTest::writingNoneRemovesTheKey()
{
    QFETCH(int, index);
    QFETCH(Field, field);
    const Key key {index, field, ""};
    const Key neighbour {2, field, ""};

    const auto store = open();
    // Both entries are counted, so that the reopened store also fetches the neighbour's password
    // in the "1_Password" row.
    store->setLocationServerCount(2);
    // The key must exist first, or removing it would prove nothing.
    write(*store, key, QStringLiteral("8080"));
    write(*store, neighbour, QStringLiteral("second"));
    write(*store, key, None);
    QCOMPARE(read(*store, key), None);

    const auto reopened = reopenFromDisk(*store);
    QVERIFY(reopened);
    QCOMPARE(read(*reopened, key), None);
    QCOMPARE(read(*reopened, neighbour), QStringLiteral("second"));
}

void LocalStorageTest::accessorsWriteTheKeysOfTheFile()
{
    {
        // The block ends the store's life before the file is read and the passwords are asked for
        // by another instance.
        LocalStorage store(m_path, service());
        store.setLocationServerCount(2);
        store.setServerEntry(
            2,
            {QStringLiteral("Lake"), QStringLiteral("10.0.0.2"), QStringLiteral("4001"), QStringLiteral("entry-pw")});
        store.setActiveServer(
            {QStringLiteral("Lake"), QStringLiteral("10.0.0.2"), QStringLiteral("4001"), QStringLiteral("active-pw")});
    }
    // Listed in sorted order, digits before letters, to match the sorted keys below. The active
    // server's location name is stored as ActiveLocationServer, while an entry's has its number in
    // front, as in 2_LocationName.
    const QList<std::pair<QString, QString>> expected {
        {QStringLiteral("2_IP"), QStringLiteral("10.0.0.2")},
        {QStringLiteral("2_LocationName"), QStringLiteral("Lake")},
        {QStringLiteral("2_Port"), QStringLiteral("4001")},
        {QStringLiteral("ActiveLocationServer"), QStringLiteral("Lake")},
        {QStringLiteral("IP"), QStringLiteral("10.0.0.2")},
        {QStringLiteral("LocationServerCount"), QStringLiteral("2")},
        {QStringLiteral("Port"), QStringLiteral("4001")},
    };
    // Read afresh from the file, which holds no password key.
    const QSettings file(m_path, QSettings::IniFormat);
    QList<std::pair<QString, QString>> stored;
    for (const QString &key : file.allKeys())
        stored.append({key, file.value(key).toString()});
    // Pairs sort by key first, which makes the comparison independent of the order allKeys()
    // returns.
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, expected);

    // And the keys of an existing file are the ones read.
    const auto reopened = open();
    QCOMPARE(reopened->serverEntry(2).host, QStringLiteral("10.0.0.2"));
    QCOMPARE(reopened->activeServer().locationName, QStringLiteral("Lake"));
    // The two passwords differ, so mixing up the active server's with the entry's would be
    // noticed.
    QCOMPARE(reopened->activeServer().password, QStringLiteral("active-pw"));
    QCOMPARE(reopened->serverEntry(2).password, QStringLiteral("entry-pw"));
}

void LocalStorageTest::damagedCountsAreBounded_data()
{
    // "stored" is the raw text in the file, "asStored" what storedLocationServerCount() makes of
    // it and "count" what LocationServerCount() returns.
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<std::optional<int>>("asStored");
    QTest::addColumn<int>("count");
    QTest::newRow("absent") << None << std::optional<int>() << 0;
    QTest::newRow("empty") << std::optional(QString()) << std::optional<int>() << 0;
    // A stored 0 is reported like an absent or empty one: none.
    QTest::newRow("0") << std::optional(QStringLiteral("0")) << std::optional<int>() << 0;
    QTest::newRow("3") << std::optional(QStringLiteral("3")) << std::optional(3) << 3;
    QTest::newRow("blanks around") << std::optional(QStringLiteral(" 3 ")) << std::optional(3) << 3;
    // Unreadable text is still something stored, so it gives 0 and not none.
    QTest::newRow("no number") << std::optional(QStringLiteral("abc")) << std::optional(0) << 0;
    // The lower bound applies to the count alone: -2 is reported as stored, but counts as 0.
    QTest::newRow("negative") << std::optional(QStringLiteral("-2")) << std::optional(-2) << 0;
    QTest::newRow("at the bound") << std::optional(QStringLiteral("1000")) << std::optional(1000) << 1000;
    // The upper bound applies to both: 1001 becomes 1000 either way.
    QTest::newRow("above the bound") << std::optional(QStringLiteral("1001")) << std::optional(1000) << 1000;
    QTest::newRow("largest number") << std::optional(QStringLiteral("2147483647")) << std::optional(1000) << 1000;
}

void LocalStorageTest::damagedCountsAreBounded()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(std::optional<int>, asStored);
    QFETCH(int, count);
    // Written past the store and before it is opened, since the setter is not the way damaged text
    // gets into the file.
    dalvo::test::writeRawLocationServerCount(m_path, stored);
    const auto store = open();
    QCOMPARE(store->storedLocationServerCount(), asStored);
    QCOMPARE(store->LocationServerCount(), count);
}

void LocalStorageTest::everyWriteReachesTheDiskAtOnce()
{
    // The store stays alive while the file is read, so the writes cannot have waited for its
    // destructor.
    LocalStorage store(m_path, service());
    store.setActiveServer({.port = QStringLiteral("8080")});
    QVERIFY(fileBytes(m_path).contains("Port=8080"));
    store.setServerEntry(2, {.host = QStringLiteral("10.0.0.2")});
    QVERIFY(fileBytes(m_path).contains("2_IP=10.0.0.2"));
    store.setLocationServerCount(2);
    QVERIFY(fileBytes(m_path).contains("LocationServerCount=2"));
}

void LocalStorageTest::clearAllRemovesEverything()
{
    const ServerEntry filled {QStringLiteral("value of LocationName"), QStringLiteral("value of IP"),
                              QStringLiteral("value of Port"), QStringLiteral("value of Password")};
    {
        const auto store = open();
        store->setLocationServerCount(1);
        store->setActiveServer(filled);
        store->setServerEntry(1, filled);
        store->ClearAll();

        // ClearAll() must remove the file itself, not just its keys, and the same instance must
        // forget the values it held.
        QVERIFY(!QFile::exists(m_path));
        QCOMPARE(store->storedLocationServerCount(), std::nullopt);
        QCOMPARE(store->activeServer(), ServerEntry {});
        QCOMPARE(store->serverEntry(1), ServerEntry {});
    }
    // Checked again after the store is destroyed, as its destructor must not write the file anew.
    QVERIFY(!QFile::exists(m_path));

    // Counted again, as the setup screen does after clearing, so that the
    // entry's password would be fetched if it were still stored.
    {
        const auto store = open();
        store->setLocationServerCount(1);
    }
    const auto reopened = open();
    // The count of 1 shows that the reopened store did look at entry 1, which gives the empty
    // entry below its meaning.
    QCOMPARE(reopened->LocationServerCount(), 1);
    QCOMPARE(reopened->activeServer(), ServerEntry {});
    QCOMPARE(reopened->serverEntry(1), ServerEntry {});
}

void LocalStorageTest::passwordsNeverReachTheFile()
{
    // Unusual texts, so that a match in the file could hardly come from anything else.
    const QString active = QStringLiteral("active-Secret-4711");
    const QString entry = QStringLiteral("entry-Secret-0815");
    {
        LocalStorage store(m_path, service());
        store.setLocationServerCount(1);
        store.setActiveServer({.password = active});
        store.setServerEntry(1, {.host = QStringLiteral("10.0.0.1"), .password = entry});
    }
    const QByteArray bytes = fileBytes(m_path);
    // Shows first that the entry was written at all; an empty file would hold no trace of the
    // passwords either.
    QVERIFY(bytes.contains("10.0.0.1"));
    QVERIFY(holdsNoTraceOf(bytes, active));
    QVERIFY(holdsNoTraceOf(bytes, entry));
}

void LocalStorageTest::passwordWrittenJustBeforeQuittingIsStored()
{
    // The temporary dies at the end of this statement, so its destructor is the last chance to
    // finish the password write.
    LocalStorage(m_path, service()).setActiveServer({.password = QStringLiteral("last-word")});

    // Asked from outside, with no event loop left to finish the write.
    QProcess lookup;
    // The password is found by two attributes: the service name as "server" and the key name as
    // "user".
    lookup.start(QStringLiteral("secret-tool"),
                 {QStringLiteral("lookup"), QStringLiteral("server"), service(), QStringLiteral("user"),
                  QStringLiteral("Password")});
    // Also false if the tool cannot be started, so secret-tool must be installed for this test.
    QVERIFY(lookup.waitForFinished());
    QCOMPARE(lookup.readAllStandardOutput(), QByteArray("last-word"));
}

void LocalStorageTest::failedWriteIsLoggedNotReported()
{
    // A plain file where the settings folder should be.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    // Opening for writing creates the file. No folder can be made under that path, so the save
    // below must fail.
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    LocalStorage store(blocker + QStringLiteral("/DalvoClient.ini"), service());
    store.setActiveServer({.host = QStringLiteral("10.0.0.1")});
    // One failed write gives exactly one line in the log.
    QCOMPARE(Logger::CommLog().size(), 1);
    QVERIFY(Logger::CommLog().constFirst().contains(QStringLiteral("<Error> Settings not saved")));
    // The value stays in memory although it could not be saved, so the running client keeps
    // working with it.
    QCOMPARE(store.activeServer().host, QStringLiteral("10.0.0.1"));
}

void LocalStorageTest::defaultFileIsInTheApplicationConfigFolder()
{
    const QString path
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/DalvoClient.ini");
    // Given neither a path nor a service, the store picks its own defaults. Only a host is
    // written, so no password is set under the default service.
    LocalStorage store;
    store.setActiveServer({.host = QStringLiteral("10.0.0.1")});
    QVERIFY(QFile::exists(path));
    // Also removes what this test wrote, since the file lies outside the temporary folder that
    // init() replaces.
    store.ClearAll();
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(LocalStorageTest)
#include "LocalStorageTest.moc"
