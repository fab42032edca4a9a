/*
 * Checks how a server named on the command line joins the servers already stored and becomes the
 * active one. Each row fills the storage as if by hand, stores the command line's server twice,
 * then reads back the list, the active server and, once the hub has started, the selector's
 * buttons. Host and port together decide whether a server is already known. A full list is the one
 * case here where nothing is stored or made active.
 */
#include "config/CommandLineServer.h"

#include "HubRig.h"
#include "home/LocationServerButton.h"
#include "home/LocationServers.h"
#include "settings/LocalStorage.h"

#include <QTest>

#include <optional>

using namespace dalvo;

namespace {

// A stored server as plain strings, so that rows are short to write and an absent field can be
// shown as text.
struct Entry
{
    QString name;
    QString host;
    QString port;
    QString password;
};

// As the setup screen's save stores them.
void storeByHand(LocalStorage &storage, const QList<Entry> &entries)
{
    storage.setLocationServerCount(int(entries.size()));
    // Stored servers are numbered from 1 and the list from 0: server 1 is entries.at(0).
    for (int index = 1; index <= entries.size(); ++index) {
        const Entry &entry = entries.at(index - 1);
        storage.setServerEntry(index, {entry.name, entry.host, entry.port, entry.password});
    }
}

Entry storedEntry(const LocalStorage &storage, int index)
{
    const ServerEntry entry = storage.serverEntry(index);
    const auto field = [](const std::optional<QString> &value) { return value.value_or(QStringLiteral("<none>")); };
    return {field(entry.locationName), field(entry.host), field(entry.port), field(entry.password)};
}

} // namespace

// Lets a list of entries be a test column. The macro specialises a Qt template, so it has to stand
// outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Entry>)

class CommandLineServerTest : public QObject
{
    Q_OBJECT

private slots:
    void storedAndMadeActive_data()
    {
        QTest::addColumn<QList<Entry>>("byHand");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("password"); // "-": none given
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedPassword");
        const QList<Entry> cabin {{"Cabin", "127.0.0.2", "4100", "pine"}};
        // A server that is new to the list takes its host as its name.
        QTest::newRow("first server") << QList<Entry> {} << "127.0.0.1"
                                      << "4100"
                                      << "s3cret" << 1 << 1 << "127.0.0.1"
                                      << "s3cret";
        QTest::newRow("no password") << QList<Entry> {} << "127.0.0.1"
                                     << "4100"
                                     << "-" << 1 << 1 << "127.0.0.1"
                                     << "<none>";
        // A new server goes behind those already there: the cabin stays 1, this one becomes 2.
        QTest::newRow("after one entered by hand") << cabin << "127.0.0.1"
                                                   << "4100"
                                                   << "s3cret" << 2 << 2 << "127.0.0.1"
                                                   << "s3cret";
        // Host and port match the cabin, so its entry is used again. Giving no password leaves
        // "pine" in place instead of clearing it.
        QTest::newRow("entered by hand already, name and password kept") << cabin << "127.0.0.2"
                                                                         << "4100"
                                                                         << "-" << 1 << 1 << "Cabin"
                                                                         << "pine";
        // A password that is given replaces the stored one, while the name chosen by hand stays.
        QTest::newRow("entered by hand already, new password") << cabin << "127.0.0.2"
                                                               << "4100"
                                                               << "fir" << 1 << 1 << "Cabin"
                                                               << "fir";
        // The port is part of the match: 4200 makes a second server on the same host, which
        // inherits neither the cabin's name nor its password.
        QTest::newRow("same host, other port") << cabin << "127.0.0.2"
                                               << "4200"
                                               << "-" << 2 << 2 << "127.0.0.2"
                                               << "<none>";
    }

    void storedAndMadeActive()
    {
        QFETCH(QList<Entry>, byHand);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, password);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, name);
        QFETCH(QString, storedPassword);
        test::HubRig rig;
        storeByHand(rig.storage, byHand);
        // "-" becomes no password at all, which differs from an empty one.
        const std::optional<QString> given = password == u'-' ? std::nullopt : std::optional(password);

        // A second start with the same command line stores nothing more.
        for (int start = 0; start < 2; ++start)
            QCOMPARE(storeCommandLineServer(rig.storage, host, port, given), std::optional(index));

        // Taken after both starts, so a duplicate added by the second would show here.
        QCOMPARE(rig.storage.LocationServerCount(), count);
        const Entry entry = storedEntry(rig.storage, index);
        QCOMPARE(entry.name, name);
        QCOMPARE(entry.host, host);
        QCOMPARE(entry.port, port);
        QCOMPARE(entry.password, storedPassword);
        for (int other = 1; other <= byHand.size(); ++other) {
            if (other != index)
                QCOMPARE(storedEntry(rig.storage, other).host, byHand.at(other - 1).host);
        }
        // Active as a press on its entry makes it.
        const ServerEntry active = rig.storage.activeServer();
        QCOMPARE(active.host, host);
        QCOMPARE(active.port, port);
        // For the active server an absent password and an empty one count as equal, unlike in the
        // stored entry above.
        QCOMPARE(active.password.value_or(QString()),
                 storedPassword == QLatin1String("<none>") ? QString() : storedPassword);
        QCOMPARE(active.locationName, name);

        // The selector shows (the hub's attempt to connect fails on loopback) it as a stored server, not the "Home"
        // entry.
        rig.hub.Start();
        const QList<LocationServerButton *> buttons = rig.hub.locationServers()->buttons();
        // One button per stored server and no extra one, in stored order, so server 2 is button 1.
        QCOMPARE(buttons.size(), count);
        QCOMPARE(buttons.at(index - 1)->locationName(), name);
        QVERIFY(!rig.hub.IsDemoMode());
    }

    void fullListStoresNothing()
    {
        test::HubRig rig;
        // Raising the count is enough to make the list full; the entries themselves hold no
        // fields.
        rig.storage.setLocationServerCount(LocalStorage::MaxLocationServers);
        QCOMPARE(storeCommandLineServer(rig.storage, QStringLiteral("127.0.0.1"), QStringLiteral("4100"), std::nullopt),
                 std::nullopt);
        QCOMPARE(rig.storage.LocationServerCount(), LocalStorage::MaxLocationServers);
        // The refusal comes before anything is made active: with no server active beforehand, none
        // is afterwards.
        QCOMPARE(rig.storage.activeServer().host, std::nullopt);
    }
};

QTEST_MAIN(CommandLineServerTest)
#include "CommandLineServerTest.moc"
