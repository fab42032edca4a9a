/*
 * Checks which screens the hub puts on its stack and what a location screen contains. The tests
 * call the hub's navigation methods directly and then look at the stack's top and depth. A
 * location view is built by hand with build(), after which its controls are read through
 * properties.
 */
#include "HubRig.h"
#include "location/LocationView.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;

using Navigation = void (MainView::*)(const QString &);
// Lets a pointer to a member function travel through a test table: addColumn and QFETCH store
// values in a QVariant, which needs the type declared.
Q_DECLARE_METATYPE(Navigation)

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
        // The QPointer turns null when the view is deleted, which is how the end of the test can
        // watch its lifetime.
        QPointer<LocationView> view = qobject_cast<LocationView *>(hub.screens()->top());
        QVERIFY(view);
        view->build();
        QCOMPARE(view->property("LocationName").toString(), QStringLiteral("Living Room"));
        QStringList kinds;
        for (QObject *control : view->property("DevicesList").value<QList<QObject *>>())
            kinds << control->property("controlKind").toString();
        // One control for each device of this room in the demo house, in a fixed order.
        QCOMPARE(kinds, (QStringList {"Dimmer", "Switch", "Switch"}));

        // Closing takes the view off the stack but leaves it alive, because its page may still be
        // using it. Only release() lets it go, and the deletion then happens in the event loop.
        hub.screens()->close();
        QCOMPARE(hub.screens()->depth(), 0);
        QVERIFY(view); // until its page is gone
        hub.screens()->release(view);
        // Released later; its timers must go before the clock does.
        QTRY_VERIFY(!view);
    }

    // Each row pairs one navigation method with the kind of screen it must open. All of them take
    // a string, so one signature serves the whole table.
    void screensOpenedByTheHub_data()
    {
        QTest::addColumn<Navigation>("operation");
        QTest::addColumn<Screen::Kind>("screen");
        QTest::newRow("thermostat") << &MainView::NavigatorThermostatView << Screen::Kind::Thermostat;
        QTest::newRow("cooling") << &MainView::NavigatorThermostatCoolView << Screen::Kind::ThermostatCool;
        QTest::newRow("heating") << &MainView::NavigatorThermostatHeatView << Screen::Kind::ThermostatHeat;
        QTest::newRow("message") << &MainView::NavigatorMessageView << Screen::Kind::Message;
        QTest::newRow("log") << &MainView::NavigatorDebugView << Screen::Kind::Log;
    }

    void screensOpenedByTheHub()
    {
        QFETCH(Navigation, operation);
        QFETCH(Screen::Kind, screen);
        test::HubRig rig;
        MainView &hub = rig.hub;
        hub.Start();
        (hub.*operation)(QStringLiteral("9"));
        QCOMPARE(hub.screens()->top()->kind(), screen);
        // The setup screen is laid over the one opened before, so both remain on the stack.
        hub.NavigatorSetupView();
        QCOMPARE(hub.screens()->top()->kind(), Screen::Kind::Setup);
        QCOMPARE(hub.screens()->depth(), 2);
    }

    void irrigationZonesShareOnePanel()
    {
        test::HubRig rig;
        MainView &hub = rig.hub;
        // The two zones share the value IC1 in C and differ only in CID, so they belong to one
        // panel. The lamp is an ordinary device of the same location.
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
        // Three devices give two controls. The panel comes after the switch although its zones are
        // listed first.
        QCOMPARE(kinds, (QStringList {"Switch", "Irrigation"}));
    }
};

QTEST_GUILESS_MAIN(MainViewNavigationTest)
#include "MainViewNavigationTest.moc"
