#include "home/LocationServers.h"

#include "HubRig.h"
#include "RawSettings.h"
#include "home/LocationServerButton.h"
#include "log/Logger.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using dalvo::test::LoopbackServer;
using dalvo::test::writeRawLocationServerCount;

namespace {

struct Hub : dalvo::test::HubRig
{
    void storeEntry(int index, const std::optional<QString> &name, const QString &host = QStringLiteral("10.0.0.1"))
    {
        storage.setServerEntry(index, {.locationName = name, .host = host});
    }
};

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
        QTest::newRow("count no number") << "abc" << 3 << 230.0 << QList<int> {} << 0 << 2 << 30;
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
        if (!count.isNull())
            writeRawLocationServerCount(rig.settingsFile(), count);
        for (int index = 1; index <= entries; ++index)
            rig.storeEntry(index, QStringLiteral("Site %1").arg(index));

        LocationServers panel(rig.hub, height);
        panel.Init();
        QCOMPARE(indices(panel), buttons);
        QCOMPARE(panel.LocationCounter(), counter);
        QCOMPARE(panel.RowCount(), rows);
        QCOMPARE(panel.panelWidth(), width);
        QVERIFY(Logger::CommLog().last().endsWith(QStringLiteral(" new width %1\r\n").arg(width)));
    }

    void homeAloneAfterRebuilds()
    {
        Hub rig;
        LocationServers panel(rig.hub);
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

        LocationServers panel(rig.hub);
        panel.Init();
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
        LocationServers panel(rig.hub);
        panel.Init();
        const auto lines = [&](int at) {
            const LocationServerButton *entry = button(panel, at);
            return QStringList {entry->line1(), entry->line2(), entry->line3(), entry->line4()};
        };
        QCOMPARE(lines(0), (QStringList {"Bedroom", "Guest", "Upstairs", ""}));
        QCOMPARE(lines(1), (QStringList {"Living Room", "", "", ""}));
    }

    void pressConnectsToTheEntry()
    {
        LoopbackServer server;
        Hub rig;
        rig.storage.setLocationServerCount(2);
        rig.storeEntry(1, QStringLiteral("Lake"));
        const ServerEntry city {QStringLiteral("City"), QStringLiteral("127.0.0.1"), QString::number(server.port()),
                                QStringLiteral("pw2")};
        rig.storage.setServerEntry(2, city);
        LocationServers panel(rig.hub);
        panel.Init();

        button(panel, 1)->Press();
        QCOMPARE(rig.storage.activeServer(), city);
        QVERIFY(!rig.hub.IsDemoMode());
        QVERIFY(server.waitForClient());
    }

    void homePressStartsDemoMode()
    {
        Hub rig;
        // Away from demo mode first, so that the press has to bring it back.
        rig.storage.setActiveServer(
            {QStringLiteral("old"), QStringLiteral("127.0.0.1"), QStringLiteral("old"), QStringLiteral("old")});
        rig.hub.Connect();
        QVERIFY(!rig.hub.IsDemoMode());

        LocationServers panel(rig.hub);
        panel.Init();
        button(panel, 0)->Press();
        QCOMPARE(rig.storage.activeServer(), ServerEntry {});
        QVERIFY(rig.hub.IsDemoMode());
        QCOMPARE(rig.hub.title(), QStringLiteral("100 Park Avenue"));
        QCOMPARE(rig.hub.groupTiles().size(), 4);
    }
};

QTEST_GUILESS_MAIN(LocationServersTest)
#include "LocationServersTest.moc"
