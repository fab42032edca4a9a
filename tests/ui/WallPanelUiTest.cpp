/*
 * Starts the whole client once with a wall panel's configuration and once with the defaults, and
 * compares the window and the screens that come up.
 */
#include "UiRig.h"
#include "location/LocationView.h"

#include <QTest>

using namespace dalvo;
using dalvo::test::UiRig;

class WallPanelUiTest : public QObject
{
    Q_OBJECT

private slots:
    void fillsTheScreenAndOpensItsRoom()
    {
        DeploymentConfig config;
        config.panel().fullscreen = true;
        config.panel().location = QStringLiteral("Kitchen");
        // The configuration must be complete by now, as the rig's constructor hands it to the
        // client. The empty braces make an invalid QSize, not the rig's default of 400 by 730.
        UiRig rig({}, config);
        QVERIFY(rig.start());
        QCOMPARE(rig.window()->visibility(), QWindow::FullScreen);
        QVERIFY(!rig.window()->icon().isNull());
        auto *room = qobject_cast<LocationView *>(rig.hub().screens()->top());
        QVERIFY(room);
        QCOMPARE(room->LocationName(), QStringLiteral("Kitchen"));
        QCOMPARE(rig.find(QStringLiteral("screenStack"))->property("depth").toInt(), 2);
    }

    void aWindowByDefault()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QCOMPARE(rig.window()->visibility(), QWindow::Windowed);
        QCOMPARE(rig.hub().screens()->depth(), 0);
    }
};

QTEST_MAIN(WallPanelUiTest)
#include "WallPanelUiTest.moc"
