#include "HouseRigs.h"
#include "camera/FullVideoView.h"
#include "camera/MJPGFullViewer.h"
#include "camera/WebCamViewer.h"
#include "devices/DeviceManager.h"

#include <QSignalSpy>
#include <QTest>

#include <utility>

using namespace dalvo;
using namespace dalvo::test;

namespace {

constexpr int WaitMs = 10000;

// The camera's frames come with the house's own virtual time.
bool advanceUntil(ManualClock &clock, int stepMs, const std::function<bool()> &done)
{
    return QTest::qWaitFor(
        [&] {
            clock.advance(stepMs);
            QCoreApplication::processEvents();
            return done();
        },
        WaitMs);
}

} // namespace

class CameraUiTest : public QObject
{
    Q_OBJECT
private slots:
    void garageCameraOpensPansAndLeaves();
    void backKeyStopsTheStream();

private:
    // The garage of the simulated house with its camera's commands in, and
    // the full-screen view opened from its tile.
    [[nodiscard]] bool openCamera(SimulatedRig &house);
};

bool CameraUiTest::openCamera(SimulatedRig &house)
{
    if (!house.start())
        return false;
    // The camera commands are asked for newest first: "H" comes last.
    auto commandsIn = [&house] {
        const DeviceManager *devices = house.rig.hub().DManager();
        return devices && !devices->GetWebcamsCommand(QStringLiteral("cam1"), QStringLiteral("H")).isEmpty();
    };
    if (!advanceUntil(house.rig.clock(), MainView::CameraRequestPacing, commandsIn))
        return false;
    if (!house.rig.openLocation(QStringLiteral("Garage")))
        return false;
    QQuickItem *tile = house.rig.find(QStringLiteral("cameraTile"));
    auto *control = tile ? qvariant_cast<WebCamViewer *>(tile->property("control")) : nullptr;
    if (!control)
        return false;
    // The picture shows at the tick after it arrived.
    if (!advanceUntil(house.rig.clock(), 100, [control] { return control->pictureShown(); }))
        return false;
    if (!house.rig.find(QStringLiteral("WebCamImage")) || house.rig.find(QStringLiteral("busyIndicator")))
        return false;
    return house.rig.tap(tile) && house.rig.find(QStringLiteral("fullVideoScreen"));
}

void CameraUiTest::garageCameraOpensPansAndLeaves()
{
    SimulatedRig house;
    QVERIFY(openCamera(house));
    auto *view = qobject_cast<FullVideoView *>(house.rig.hub().screens()->top());
    QVERIFY(view);
    QVERIFY(advanceUntil(house.houseClock, 100, [view] { return !view->DisplayWait(); }));
    QVERIFY(house.rig.find(QStringLiteral("picture"))->property("hasPicture").toBool());
    QVERIFY(!house.rig.find(QStringLiteral("busyIndicator")));

    // Pressed on the button, released off it: the camera still stops.
    QQuickItem *right = house.rig.find(QStringLiteral("Right"));
    QVERIFY(right);
    QVERIFY(right->width() >= 48 && right->height() >= 48);
    const QPoint on = right->mapToScene(QPointF(right->width() / 2, right->height() / 2)).toPoint();
    const QPoint off = on - QPoint(int(right->width()) * 2, 0);
    sim::SimCamera &camera = *house.cameras.front();
    QTest::mousePress(house.rig.window(), Qt::LeftButton, Qt::NoModifier, on);
    QVERIFY(advanceUntil(house.houseClock, 100, [&camera] { return camera.panPosition().x() > 2; }));
    QTest::mouseMove(house.rig.window(), off);
    QTest::mouseRelease(house.rig.window(), Qt::LeftButton, Qt::NoModifier, off);
    // The stop request is on its way: wait for a frame that did not move.
    QPointF last = camera.panPosition();
    QVERIFY(advanceUntil(house.houseClock, 100, [&] { return std::exchange(last, camera.panPosition()) == last; }));
    const QPointF stopped = camera.panPosition();
    house.houseClock.advance(2000);
    QCoreApplication::processEvents();
    QCOMPARE(camera.panPosition(), stopped);
    QVERIFY(stopped.x() < sim::SimCamera::PanLimit.x());

    // One tap on the picture leaves once, back to the garage.
    QSignalSpy closed(house.rig.hub().screens(), &ScreenStack::closed);
    QVERIFY(house.rig.tap(house.rig.find(QStringLiteral("ViewerScreen"))));
    QCOMPARE(closed.size(), 1);
    QVERIFY(house.rig.find(QStringLiteral("locationScreen")));
    QVERIFY(advanceUntil(house.houseClock, 100, [&camera] { return camera.streamCount() == 0; }));
}

void CameraUiTest::backKeyStopsTheStream()
{
    SimulatedRig house;
    QVERIFY(openCamera(house));
    auto *view = qobject_cast<FullVideoView *>(house.rig.hub().screens()->top());
    QVERIFY(view);
    sim::SimCamera &camera = *house.cameras.front();
    QVERIFY(advanceUntil(house.houseClock, 100, [&camera] { return camera.streamCount() == 1; }));

    QTest::keyClick(house.rig.window(), Qt::Key_Back);
    QVERIFY(house.rig.settled());
    QVERIFY(house.rig.find(QStringLiteral("locationScreen")));
    QVERIFY(advanceUntil(house.houseClock, 100, [&camera] { return camera.streamCount() == 0; }));
}

QTEST_MAIN(CameraUiTest)
#include "CameraUiTest.moc"
