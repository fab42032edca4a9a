#include "ManualClock.h"
#include "hub/MainView.h"
#include "location/LocationView.h"
#include "settings/LocalStorage.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dalvo;

class MainViewNavigationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void locationButtonOpensTheLocationWithAControlPerDevice()
    {
        QTemporaryDir folder;
        LocalStorage storage(folder.filePath(QStringLiteral("settings.ini")), QStringLiteral("DalvoClientTest"));
        test::ManualClock clock;
        MainView hub(storage, clock, 7919);
        hub.Start();

        hub.openLocation(QStringLiteral("Living Room"));
        QCOMPARE(hub.screens()->depth(), 1);
        QPointer<LocationView> view = qobject_cast<LocationView *>(hub.screens()->top());
        QVERIFY(view);
        view->build();
        QCOMPARE(view->property("LocationName").toString(), QStringLiteral("Living Room"));
        QStringList kinds;
        for (QObject *control : view->property("DevicesList").value<QList<QObject *>>())
            kinds << control->property("controlKind").toString();
        QCOMPARE(kinds, (QStringList {"dimmer", "switch", "switch"}));

        hub.screens()->close();
        QCOMPARE(hub.screens()->depth(), 0);
        // Released later; its timers must go before the clock does.
        QTRY_VERIFY(!view);
    }
};

QTEST_GUILESS_MAIN(MainViewNavigationTest)
#include "MainViewNavigationTest.moc"
