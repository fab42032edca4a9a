#include "HubRig.h"
#include "location/LocationView.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;

class MainViewNavigationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void locationButtonOpensTheLocationWithAControlPerDevice()
    {
        test::HubRig rig;
        MainView &hub = rig.hub;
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

    void screensOpenedByTheHub_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("screen");
        QTest::newRow("thermostat") << "NavigatorThermostatView"
                                    << "thermostat";
        QTest::newRow("cooling") << "NavigatorThermostatCoolView"
                                 << "thermostatCool";
        QTest::newRow("heating") << "NavigatorThermostatHeatView"
                                 << "thermostatHeat";
        QTest::newRow("message") << "NavigatorMessageView"
                                 << "message";
        QTest::newRow("log") << "NavigatorDebugView"
                             << "log";
    }

    void screensOpenedByTheHub()
    {
        QFETCH(QString, operation);
        QFETCH(QString, screen);
        test::HubRig rig;
        MainView &hub = rig.hub;
        hub.Start();
        QVERIFY(QMetaObject::invokeMethod(&hub, operation.toLatin1().constData(), Q_ARG(QString, QStringLiteral("9"))));
        QCOMPARE(hub.screens()->top()->screenName(), screen);
        hub.NavigatorSetupView();
        QCOMPARE(hub.screens()->top()->screenName(), QStringLiteral("setup"));
        QCOMPARE(hub.screens()->depth(), 2);
    }

    void irrigationZonesShareOnePanel()
    {
        test::HubRig rig;
        MainView &hub = rig.hub;
        hub.LoadDeviceXml(QStringLiteral(
            "<Devices>"
            "<Device><ID>31</ID><LOCATION>Garden</LOCATION><TYPE>10</TYPE><NAME>Lawn</NAME><C>IC1</C><CID>1</CID>"
            "<GN>Out</GN><GID>2</GID></Device>"
            "<Device><ID>32</ID><LOCATION>Garden</LOCATION><TYPE>10</TYPE><NAME>Beds</NAME><C>IC1</C><CID>2</CID>"
            "<GN>Out</GN><GID>2</GID></Device>"
            "<Device><ID>33</ID><LOCATION>Garden</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Out</GN><GID>2</GID>"
            "</Device>"
            "</Devices>"));
        hub.openLocation(QStringLiteral("Garden"));
        auto *view = qobject_cast<LocationView *>(hub.screens()->top());
        view->build();
        QStringList kinds;
        for (QObject *control : view->property("DevicesList").value<QList<QObject *>>())
            kinds << control->property("controlKind").toString();
        QCOMPARE(kinds, (QStringList {"switch", "irrigation"}));
    }
};

QTEST_GUILESS_MAIN(MainViewNavigationTest)
#include "MainViewNavigationTest.moc"
