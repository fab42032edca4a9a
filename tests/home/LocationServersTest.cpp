/*
 * Checks the panel of location buttons against settings written for each case. A test fills the
 * storage of a Hub, hands that Hub to a LocationServers panel, calls Init() and then compares the
 * buttons, counter, rows and width that result. Entries are stored before the panel is made.
 * Presses are checked through the same Hub, which notes the address that is active at the moment
 * Connect() is called.
 */
#include "home/LocationServers.h"

#include "RawSettings.h"
#include "home/LocationServerButton.h"
#include "house/ServerConnector.h"
#include "log/Logger.h"
#include "settings/LocalStorage.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dalvo;
using dalvo::test::writeRawLocationServerCount;

namespace {

// Settings of its own; each Connect notes the active server's address it
// would read.
struct Hub final : ServerConnector
{
    // The accessor is const but hands out a writable reference, which is why storage is mutable.
    LocalStorage &LStorage() const override { return storage; }
    // The host is read during the call, so the list shows whether the active server was set before
    // connecting. A missing host is noted as a null string, not skipped, which keeps one item per
    // call.
    void Connect() override { connectedTo << storage.activeServer().host.value_or(QString()); }

    void storeEntry(int index, const std::optional<QString> &name, const QString &host = QStringLiteral("10.0.0.1"))
    {
        storage.setServerEntry(index, {.locationName = name, .host = host});
    }

    // Declared before storage, because members are built in this order and the settings path comes
    // from the folder. At the end the order is reversed, so storage is gone before the folder is
    // removed.
    QTemporaryDir folder;
    mutable LocalStorage storage {folder.filePath(QStringLiteral("settings.ini")), QStringLiteral("DalvoClientTest")};
    QStringList connectedTo;
};

// The Home button reports -1 and a stored entry reports the number it was stored under, so an
// entry left out shows as a gap.
QList<int> indices(const LocationServers &panel)
{
    QList<int> result;
    for (QObject *button : panel.buttons())
        result << qobject_cast<LocationServerButton *>(button)->Index();
    return result;
}

QStringList names(const LocationServers &panel)
{
    QStringList result;
    for (QObject *button : panel.buttons())
        result << qobject_cast<LocationServerButton *>(button)->locationName();
    return result;
}

// Takes a zero-based place in the panel, not an entry number: with entries 1 and 2 shown, place 1
// holds entry 2. The place must exist.
LocationServerButton *button(const LocationServers &panel, int at)
{
    return qobject_cast<LocationServerButton *>(panel.buttons().at(at));
}

} // namespace

class LocationServersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    // The widths fit 30 plus 130 for each started column. Three entries in two rows need two
    // columns, 30 + 2 * 130 = 290; in five rows one column is enough, 160. The step from two rows
    // to five lies between the heights 300 and 301.
    void entriesAndWidths_data()
    {
        QTest::addColumn<QString>("count"); // null: none stored
        QTest::addColumn<int>("entries");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");
        QTest::newRow("nothing stored") << QString() << 0 << 230.0 << QList<int> {-1} << 1 << 2 << 160;
        QTest::newRow("count 0") << "0" << 0 << 230.0 << QList<int> {-1} << 1 << 2 << 160;
        QTest::newRow("three entries, two rows") << "3" << 3 << 230.0 << QList<int> {1, 2, 3} << 3 << 2 << 290;
        QTest::newRow("created 300 high") << "3" << 3 << 300.0 << QList<int> {1, 2, 3} << 3 << 2 << 290;
        QTest::newRow("three entries, five rows") << "3" << 3 << 301.0 << QList<int> {1, 2, 3} << 3 << 5 << 160;
        QTest::newRow("six entries, five rows") << "6" << 6 << 400.0 << QList<int> {1, 2, 3, 4, 5, 6} << 6 << 5 << 290;
        // Text that is no number gives an empty panel even with three entries stored, while a
        // stored 0 gives the Home button.
        QTest::newRow("count no number") << "abc" << 3 << 230.0 << QList<int> {} << 0 << 2 << 30;
        // A negative count stays visible in the counter but takes nothing off the bare width of
        // 30.
        QTest::newRow("negative count") << "-2" << 0 << 230.0 << QList<int> {} << -2 << 2 << 30;
        // Read whole, it would build buttons for minutes.
        QTest::newRow("damaged count") << "2147483647" << 0 << 230.0 << QList<int> {}
                                       << LocalStorage::MaxLocationServers << 2 << 65030;
    }

    void entriesAndWidths()
    {
        QFETCH(QString, count);
        QFETCH(int, entries);
        QFETCH(qreal, height);
        QFETCH(QList<int>, buttons);
        QFETCH(int, counter);
        QFETCH(int, rows);
        QFETCH(int, width);
        Hub rig;
        // A null count leaves the setting unwritten. The others go into the file as raw text,
        // which lets a row store something that is no number.
        if (!count.isNull())
            writeRawLocationServerCount(rig.folder.filePath(QStringLiteral("settings.ini")), count);
        for (int index = 1; index <= entries; ++index)
            rig.storeEntry(index, QStringLiteral("Site %1").arg(index));

        LocationServers panel(rig, height);
        panel.Init();
        QCOMPARE(indices(panel), buttons);
        QCOMPARE(panel.LocationCounter(), counter);
        QCOMPARE(panel.RowCount(), rows);
        // Width follows the counter, not the buttons built: the damaged count has no buttons, yet
        // 65030 is 30 plus 500 columns of 130.
        QCOMPARE(panel.panelWidth(), width);
        // The width must be the last thing logged, line ending included.
        QVERIFY(Logger::CommLog().last().endsWith(QStringLiteral(" new width %1\r\n").arg(width)));
    }

    void homeAloneAfterRebuilds()
    {
        Hub rig;
        LocationServers panel(rig);
        // Init() has to replace the buttons of the call before; if it added to them, three Home
        // buttons would be found.
        for (int rebuild = 0; rebuild < 3; ++rebuild)
            panel.Init();
        QCOMPARE(indices(panel), QList<int> {-1});
        QCOMPARE(names(panel), QStringList {"Home"});
        QCOMPARE(panel.panelWidth(), 160);
    }

    void entryWithoutName()
    {
        Hub rig;
        rig.storage.setLocationServerCount(3);
        rig.storeEntry(1, QStringLiteral("Lake"));
        rig.storeEntry(2, std::nullopt, QStringLiteral("10.0.0.2"));
        rig.storeEntry(3, QStringLiteral("City"));

        LocationServers panel(rig);
        panel.Init();
        // The nameless entry gets no button, but it still counts: the counter stays 3, which in
        // two rows makes two columns and a width of 290. Its stored host must survive the build.
        QCOMPARE(indices(panel), (QList<int> {1, 3}));
        QCOMPARE(names(panel), (QStringList {"Lake", "City"}));
        QCOMPARE(panel.LocationCounter(), 3);
        QCOMPARE(panel.panelWidth(), 290);
        QCOMPARE(rig.storage.serverEntry(2).host, QStringLiteral("10.0.0.2"));
    }

    void buttonsWrapTheirNames()
    {
        Hub rig;
        rig.storage.setLocationServerCount(2);
        rig.storeEntry(1, QStringLiteral("Upstairs Guest Bedroom"));
        rig.storeEntry(2, QStringLiteral("Living Room"));
        LocationServers panel(rig);
        panel.Init();
        const auto lines = [&](int at) {
            const LocationServerButton *entry = button(panel, at);
            return QStringList {entry->line1(), entry->line2(), entry->line3(), entry->line4()};
        };
        // The longer name is split into one word per line with the last word on top, while the
        // shorter one stays whole on the first line. Unused lines are empty.
        QCOMPARE(lines(0), (QStringList {"Bedroom", "Guest", "Upstairs", ""}));
        QCOMPARE(lines(1), (QStringList {"Living Room", "", "", ""}));
    }

    void pressConnectsToTheEntry()
    {
        Hub rig;
        rig.storage.setLocationServerCount(2);
        rig.storeEntry(1, QStringLiteral("Lake"));
        const ServerEntry city {QStringLiteral("City"), QStringLiteral("127.0.0.1"), QStringLiteral("4000"),
                                QStringLiteral("pw2")};
        rig.storage.setServerEntry(2, city);
        LocationServers panel(rig);
        panel.Init();

        button(panel, 1)->Press();
        QCOMPARE(rig.storage.activeServer(), city);
        // Connected once, with the entry already active.
        QCOMPARE(rig.connectedTo, QStringList {"127.0.0.1"});
    }

    void homePressStartsDemoMode()
    {
        Hub rig;
        // Filled with old values first, so that the comparison with an empty entry proves that the
        // press cleared every field.
        rig.storage.setActiveServer(
            {QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old")});
        LocationServers panel(rig);
        panel.Init();
        button(panel, 0)->Press();
        QCOMPARE(rig.storage.activeServer(), ServerEntry {});
        // Connected once with no address: the demo house.
        QCOMPARE(rig.connectedTo, QStringList {QString()});
    }
};

QTEST_GUILESS_MAIN(LocationServersTest)
#include "LocationServersTest.moc"
