#include "PinnedLocation.h"

#include "HubRig.h"
#include "LogLines.h"
#include "location/LocationView.h"

#include <QTest>

using namespace dalvo;

namespace {

const QString House = QStringLiteral(
    "<Devices>"
    "<Device><ID>1</ID><LOCATION>Den</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>3</GID></Device>"
    "<Device><ID>2</ID><LOCATION>Porch</LOCATION><TYPE>1</TYPE><NAME>Light</NAME><GN>Outside</GN><GID>2</GID>"
    "</Device>"
    "</Devices>");

// Screens are released later, and their timers belong to the rig's clock:
// they go before the clock does.
struct PanelRig : test::HubRig
{
    ~PanelRig()
    {
        while (hub.screens()->depth() > 0)
            hub.screens()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The location of the screen on top, "" for the home screen alone.
QString shownLocation(MainView &hub)
{
    auto *view = qobject_cast<LocationView *>(hub.screens()->top());
    if (!view)
        return hub.screens()->depth() == 0 ? QString() : QStringLiteral("<another screen>");
    view->build();
    return view->LocationName();
}

} // namespace

class PinnedLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Logger::clear(); }

    void opensWheneverAHouseIsLoaded()
    {
        PanelRig rig;
        const PinnedLocation pinned(rig.hub, QStringLiteral("Den"));
        rig.hub.LoadDeviceXml(House);
        QCOMPARE(shownLocation(rig.hub), QStringLiteral("Den"));

        // The person walked elsewhere; the house comes again after a reconnect.
        rig.hub.screens()->close();
        rig.hub.openLocation(QStringLiteral("Porch"));
        rig.hub.NavigatorSetupView();
        rig.hub.LoadDeviceXml(House);
        QCOMPARE(rig.hub.screens()->depth(), 1);
        QCOMPARE(shownLocation(rig.hub), QStringLiteral("Den"));
    }

    void tilesRemovedOpenNothing()
    {
        PanelRig rig;
        const PinnedLocation pinned(rig.hub, QStringLiteral("Den"));
        rig.hub.LoadDeviceXml(House);
        rig.hub.screens()->close();
        // Connect clears the tiles before any house has come.
        rig.hub.ClearLocations();
        QCOMPARE(shownLocation(rig.hub), QString());
    }

    void demoHouseToo()
    {
        PanelRig rig;
        const PinnedLocation pinned(rig.hub, QStringLiteral("Kitchen"));
        rig.hub.Start();
        QCOMPARE(shownLocation(rig.hub), QStringLiteral("Kitchen"));
    }

    void locationNotInTheHouseIsLogged()
    {
        PanelRig rig;
        const PinnedLocation pinned(rig.hub, QStringLiteral("Attic"));
        rig.hub.LoadDeviceXml(House);
        QCOMPARE(shownLocation(rig.hub), QString());
        QVERIFY(test::logHasLine(QStringLiteral("<Error> The house has no location Attic")));
    }
};

QTEST_MAIN(PinnedLocationTest)
#include "PinnedLocationTest.moc"
