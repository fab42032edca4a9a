/*
 * Follows one camera from its settings to the tile and the full view, using a fake house and an
 * HTTP server on the loopback address. loadCamera() has to come first, because tile and view take
 * their settings from the house when they are set up. A tile then asks for a snapshot at once and
 * again on later ticks, while a full view opens its stream when it is given a size. House, network
 * manager and clock are shared by all tests, so each test loads its own camera and the log is
 * cleared in between. Results are read from the requests that arrived, the state shown on screen
 * and the number of log entries.
 */
#include "CameraPictures.h"
#include "FakeHouse.h"
#include "LogLines.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "camera/FullVideoView.h"
#include "camera/MJPGFullViewer.h"
#include "camera/MJPGViewer.h"
#include "camera/WebCamViewer.h"
#include "controls/DeviceControls.h"
#include "location/LocationView.h"
#include "screens/ScreenStack.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

namespace {

using Commands = QMap<QString, QString>;

const QByteArray Multipart = "multipart/x-mixed-replace; boundary=frame";
// Ties the device to its commands: house() writes it into the device's <C> element and
// loadCamera() files the commands under it.
const QString CameraKey = QStringLiteral("cam1");

// One camera in the garage, one switch in the hall.
QString house(const QString &address)
{
    // Device 7 is the one that the tiles and views are opened with. Both placeholders are filled
    // by one arg() call, so a percent sign in the address would not be taken for a placeholder.
    return QStringLiteral("<Devices>"
                          "<Device><ID>7</ID><LOCATION>Garage</LOCATION><TYPE>600</TYPE><NAME>Garage Camera</NAME>"
                          "<C>%1</C><CID>%2</CID></Device>"
                          "<Device><ID>1</ID><LOCATION>Hall</LOCATION><TYPE>1</TYPE><NAME>Hall Light</NAME></Device>"
                          "</Devices>")
        .arg(CameraKey, address);
}

int entriesContaining(const QString &text)
{
    int count = 0;
    for (const QString &entry : Logger::CommLog())
        count += entry.contains(text) ? 1 : 0;
    return count;
}

// The paths asked for, in the order they arrived.
QList<QByteArray> paths(const LoopbackHttpServer &server)
{
    // Paths keep their query, so "/up?pwd=s3cret" is compared as a whole.
    QList<QByteArray> asked;
    for (const LoopbackHttpServer::Request &request : server.requests())
        asked << request.path;
    return asked;
}

} // namespace

class CameraScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void settingsRead_data();
    void settingsRead();
    void tileTicksNeverStackRequests();
    void failingTileAskedEveryTickShowsErrorUntilPicture();
    void tileTapOpensTheCamera();
    void panHeaders_data();
    void panHeaders();
    void resizeRestartsTheSameReader();
    void oneTapLeavesOnce();
    void anyLeavingStopsTheStream();
    void streamFailureShowsTheErrorText();
    void noCameraBytesOffScreen_data();
    void noCameraBytesOffScreen();

private:
    void loadCamera(const QString &address, const Commands &commands);
    std::unique_ptr<WebCamViewer> makeTile();

    // Keeps the last loaded camera and the recorded navigations from one test to the next.
    FakeHouse m_house;
    QNetworkAccessManager m_network;
    ManualClock m_clock;
};

void CameraScreensTest::init()
{
    // Only the log starts afresh; the clock keeps the time that earlier tests advanced it to.
    Logger::clear();
}

void CameraScreensTest::loadCamera(const QString &address, const Commands &commands)
{
    m_house.load(house(address));
    for (auto command = commands.cbegin(); command != commands.cend(); ++command)
        m_house.DManager()->SetWebcamsCommand(CameraKey, command.key(), command.value());
}

// Init() reads the settings and sends the first snapshot request, so the camera must be loaded and
// the server prepared before this is called.
std::unique_ptr<WebCamViewer> CameraScreensTest::makeTile()
{
    auto tile = std::make_unique<WebCamViewer>(m_house, m_house, m_network, m_clock);
    tile->Init(QStringLiteral("7"));
    return tile;
}

void CameraScreensTest::settingsRead_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<Commands>("commands");
    // base, httpUrl, port, user, password, canPan, left stop, width x height
    QTest::addColumn<QStringList>("expected");

    // There is no "PanLeftStop" here on purpose: with panning on, a missing command leaves the
    // base address alone, as the first row expects.
    const Commands pans {{"PanUpStart", "/up"},     {"PanUpStop", "/upstop"},    {"PanDownStart", "/down"},
                         {"PanDownStop", "/dstop"}, {"PanRightStart", "/right"}, {"PanRightStop", "/rstop"},
                         {"PanLeftStart", "/left"}};
    // The address is split at the colon into host and port, while the base address keeps both
    // behind the scheme.
    QTest::newRow("host and port") << "10.0.0.5:8081" << pans
                                   << QStringList {"http://10.0.0.5:8081", "10.0.0.5", "8081", "", "", "true",
                                                   "http://10.0.0.5:8081", "640x480"};
    // Without a port in the address the port is 80, but the base address does not spell it out.
    QTest::newRow("host alone, sizes") << "camhost" << Commands {{"W", "320"}, {"H", "240"}}
                                       << QStringList {"http://camhost", "camhost", "80",     "", "",
                                                       "false",          "",        "320x240"};
    // "PanUpStart" alone decides whether the camera can pan. Without it the other pan commands are
    // not taken over: "PanLeftStop" is set here, yet the expected value is empty.
    Commands withoutUpStart = pans;
    withoutUpStart.remove("PanUpStart");
    withoutUpStart.insert("PanLeftStop", "/lstop");
    QTest::newRow("pans without PanUpStart")
        << "camhost" << withoutUpStart
        << QStringList {"http://camhost", "camhost", "80", "", "", "false", "", "640x480"};
    // The presence of the command counts, not its value, so even "0" makes the user and password
    // be read.
    QTest::newRow("WebAuthNeeded 0 turns credentials on")
        << "camhost" << Commands {{"WebAuthNeeded", "0"}, {"PanUser", "admin"}, {"PanPassword", "pw"}}
        << QStringList {"http://camhost", "camhost", "80", "admin", "pw", "false", "", "640x480"};
    QTest::newRow("credentials unread without WebAuthNeeded")
        << "camhost" << Commands {{"PanUser", "admin"}, {"PanPassword", "pw"}}
        << QStringList {"http://camhost", "camhost", "80", "", "", "false", "", "640x480"};
}

void CameraScreensTest::settingsRead()
{
    QFETCH(QString, address);
    QFETCH(Commands, commands);
    QFETCH(QStringList, expected);
    // Fills in 640 and 480 only where the row gives no size, so a row with "W" set to 320 keeps
    // it.
    commands.insert("W", commands.value("W", "640"));
    commands.insert("H", commands.value("H", "480"));
    loadCamera(address, commands);

    const std::unique_ptr<WebCamViewer> tile = makeTile();
    ScreenStack screens;
    FullVideoView view(m_house, screens, m_network, QStringLiteral("7"));
    view.SetupPanControls(QStringLiteral("7"));
    // Tile and full view set themselves up separately, so both are held against the same
    // expectation.
    for (const CameraSettings &settings : {tile->settings(), view.settings()}) {
        const QStringList read {settings.baseAddress,
                                settings.conn.httpUrl,
                                QString::number(settings.conn.port),
                                settings.PanUser,
                                settings.PanPassword,
                                settings.bCanPan ? "true" : "false",
                                settings.PanLeftStop,
                                QStringLiteral("%1x%2").arg(settings.wecamScreenWidth).arg(settings.wecamScreenHeight)};
        QCOMPARE(read, expected);
    }
    // Entry 5 of the expected list is whether the camera can pan; the controls have to follow it.
    QCOMPARE(view.panControlsShown(), expected.at(5) == u"true");
    QCOMPARE(tile->deviceType(), QStringLiteral("600"));
}

void CameraScreensTest::tileTicksNeverStackRequests()
{
    LoopbackHttpServer server;
    server.ignore("/silent");
    server.answer("/snap", 200, "image/jpeg", jpegPicture(64, 48, Qt::red));

    // Before the first picture: ticks while the request is out do nothing.
    loadCamera(QStringLiteral("127.0.0.1:%1").arg(server.port()), {{"SnapShot", "/silent"}});
    const std::unique_ptr<WebCamViewer> silent = makeTile();
    QVERIFY(server.waitForRequests(1));
    silent->UpdateImage();
    silent->UpdateImage();
    // Both counts are zero because ticks before the first picture do not reach the reader's
    // update(), which would have logged one line or the other.
    QCOMPARE(entriesContaining("Not ready for webcam refresh->"), 0);
    QCOMPARE(entriesContaining("update -> "), 0);
    QVERIFY(!silent->pictureShown());

    // After it: the first tick shows it and asks again; two more while that
    // request is out log once each and send nothing.
    loadCamera(QStringLiteral("127.0.0.1:%1").arg(server.port()), {{"SnapShot", "/snap"}});
    const std::unique_ptr<WebCamViewer> tile = makeTile();
    QSignalSpy pictures(tile->videoProvider(), &CameraPictureSource::bitmapDataUpdate);
    QVERIFY(pictures.wait());
    // A picture that has arrived is not shown yet; the next tick does that.
    QVERIFY(!tile->pictureShown());
    tile->UpdateImage();
    QVERIFY(tile->pictureShown());
    // No event loop runs between these ticks, so the request sent by the first tick cannot have
    // finished and both find the reader busy.
    tile->UpdateImage();
    tile->UpdateImage();
    QCOMPARE(entriesContaining("Not ready for webcam refresh->"), 2);
    QCOMPARE(entriesContaining("update -> "), 1);
    QVERIFY(pictures.wait());
    // The complete list shows that five ticks led to a single request beyond the two opening ones.
    QCOMPARE(paths(server), (QList<QByteArray> {"/silent", "/snap", "/snap"}));
}

void CameraScreensTest::failingTileAskedEveryTickShowsErrorUntilPicture()
{
    LoopbackHttpServer server;
    // The status is fine but the body is no picture, so the snapshot fails without any network
    // error.
    server.answer("/", 200, "text/plain", "no picture here");
    // No "SnapShot" command: the base address alone.
    loadCamera(QStringLiteral("127.0.0.1:%1").arg(server.port()), {});
    const std::unique_ptr<WebCamViewer> tile = makeTile();
    // The failure signal belongs to the snapshot reader, not to the common base class that
    // videoProvider() returns.
    auto *reader = qobject_cast<MJPGViewer *>(tile->videoProvider());
    QSignalSpy failures(reader, &MJPGViewer::snapshotFailed);
    QVERIFY(failures.wait());
    QVERIFY(tile->errorShown());
    // A failed request is over, so this tick asks again, unlike a tick during an open request. The
    // error stays up meanwhile.
    tile->UpdateImage();
    QVERIFY(failures.wait());
    QVERIFY(tile->errorShown());
    QVERIFY(!tile->pictureShown());
    QCOMPARE(tile->errorText(), QStringLiteral("Unable to connect to deivce "));

    // Replaces the answer for the same path, as if the camera had recovered.
    server.answer("/", 200, "image/jpeg", jpegPicture(64, 48, Qt::blue));
    QSignalSpy pictures(reader, &CameraPictureSource::bitmapDataUpdate);
    tile->UpdateImage();
    QVERIFY(pictures.wait());
    // The error goes as soon as the picture arrives, without waiting for another tick.
    QVERIFY(!tile->errorShown());
    QCOMPARE(paths(server), (QList<QByteArray> {"/", "/", "/"}));
}

void CameraScreensTest::tileTapOpensTheCamera()
{
    loadCamera(QStringLiteral("camhost"), {});
    const std::unique_ptr<WebCamViewer> tile = makeTile();
    // The house is shared, so navigations recorded earlier would otherwise be compared too.
    m_house.navigations.clear();
    tile->tap();
    QCOMPARE(m_house.navigations, QStringList {"NavigatorFullVideoView 7"});
}

void CameraScreensTest::panHeaders_data()
{
    QTest::addColumn<Commands>("commands");
    QTest::addColumn<QByteArray>("panHeader"); // empty: none
    // The stream and pan paths carry the password in their queries, as
    // cameras' do; it must reach no log line.
    const Commands pans {{"URL", "/video?user=admin&pwd=s3cret"},
                         {"PanUpStart", "/up?pwd=s3cret"},
                         {"PanUser", "admin"},
                         {"PanPassword", "s3cret"}};
    QTest::newRow("without WebAuthNeeded") << pans << QByteArray();
    // Both values must give the same header, since the command switches credentials on by being
    // there.
    for (const char *value : {"0", "1"}) {
        Commands withAuth = pans;
        withAuth.insert("WebAuthNeeded", value);
        QTest::addRow("WebAuthNeeded %s", value) << withAuth << "Basic " + QByteArray("admin:s3cret").toBase64();
    }
}

void CameraScreensTest::panHeaders()
{
    QFETCH(Commands, commands);
    QFETCH(QByteArray, panHeader);
    LoopbackHttpServer server;
    server.holdOpen("/video?user=admin&pwd=s3cret", Multipart);
    server.answer("/up?pwd=s3cret", 200, "text/plain", "ok");
    loadCamera(QStringLiteral("127.0.0.1:%1").arg(server.port()), commands);
    ScreenStack screens;
    FullVideoView view(m_house, screens, m_network, QStringLiteral("7"));
    // The first size starts the stream. Waiting for it before panning fixes the order: request 0
    // is the stream, request 1 the pan.
    view.resized(400, 730);
    QVERIFY(server.waitForRequests(1));
    view.startPan(FullVideoView::PanDirection::Up);
    QVERIFY(server.waitForRequests(2));

    QCOMPARE(paths(server), (QList<QByteArray> {"/video?user=admin&pwd=s3cret", "/up?pwd=s3cret"}));
    // The stream carries the header for empty credentials in every row, even when a pan user is
    // configured; that user goes into the pan request only.
    QCOMPARE(server.requests().at(0).headers.value("authorization"), QByteArray("Basic Og=="));
    QCOMPARE(server.requests().at(1).headers.value("authorization"), panHeader);
    // A missing header also reads as an empty value, so its absence is checked separately.
    QCOMPARE(server.requests().at(1).headers.contains("authorization"), !panHeader.isEmpty());
    if (!panHeader.isEmpty()) {
        // The entry is written when the pan's answer is in. Waiting for it makes sure that it is
        // covered by the password search below.
        QTRY_COMPARE(entriesContaining("completeHandler: the answer of"), 1);
    }
    QCOMPARE(entriesContaining("s3cret"), 0);
}

void CameraScreensTest::resizeRestartsTheSameReader()
{
    LoopbackHttpServer server;
    server.holdOpen("/video", Multipart);
    loadCamera(QStringLiteral("127.0.0.1:%1").arg(server.port()), {{"URL", "/video"}});
    ScreenStack screens;
    FullVideoView view(m_house, screens, m_network, QStringLiteral("7"));
    const CameraPictureSource *reader = view.videoProvider();

    // A size with no height must not start the stream, and repeating 400x730 must not restart it.
    // Only the turn to 730x400 makes a second request, which the final count of 2 confirms.
    view.resized(400, 0);
    view.resized(400, 730);
    view.resized(400, 730);
    QVERIFY(server.waitForRequests(1));
    view.resized(730, 400);
    QVERIFY(server.waitForRequests(2));
    QCOMPARE(view.videoProvider(), reader);
    QVERIFY(view.reader().isStreaming());
    // This part has no Content-Length and no boundary after it, so the end of the picture has to
    // be found in its own bytes.
    server.send(1, "--frame\r\nContent-Type: image/jpeg\r\n\r\n" + jpegPicture(32, 24, Qt::green) + "\r\n");
    // Connecting after send() is early enough, because the bytes are only read once the event loop
    // runs in wait(). For the same reason DisplayWait() is still true on the next line.
    QSignalSpy pictures(reader, &CameraPictureSource::bitmapDataUpdate);
    QVERIFY(view.DisplayWait());
    QVERIFY(pictures.wait());
    QVERIFY(!view.DisplayWait());
    QVERIFY(!view.busyShown());
    QCOMPARE(server.requests().size(), 2);
}

void CameraScreensTest::oneTapLeavesOnce()
{
    loadCamera(QStringLiteral("camhost"), {});
    ScreenStack screens;
    // A second view lies underneath, so the depth of 1 at the end shows that exactly one screen
    // was left.
    screens.open(std::make_unique<FullVideoView>(m_house, screens, m_network, QStringLiteral("7")));
    auto *view = new FullVideoView(m_house, screens, m_network, QStringLiteral("7"));
    screens.open(std::unique_ptr<Screen>(view));
    QSignalSpy closed(&screens, &ScreenStack::closed);

    // The second call stands for a repeated tap while the screen is leaving: it must neither close
    // the view below nor log again.
    view->goBack();
    view->goBack();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(screens.depth(), 1);
    QCOMPARE(entriesContaining("VideoWiewerControl_clickHandler"), 1);
    QVERIFY(view->reader().bShutdown());
    QVERIFY(view->busyShown() && view->busyEnlarged());
    // The stack owns the view, but a closed one stays alive until it is released. The raw pointer
    // must not be used after this line.
    screens.release(view);
}

void CameraScreensTest::anyLeavingStopsTheStream()
{
    LoopbackHttpServer server;
    server.holdOpen("/video", Multipart);
    loadCamera(QStringLiteral("127.0.0.1:%1").arg(server.port()), {{"URL", "/video"}});
    ScreenStack screens;
    auto *view = new FullVideoView(m_house, screens, m_network, QStringLiteral("7"));
    screens.open(std::unique_ptr<Screen>(view));
    view->resized(400, 730);
    QVERIFY(server.waitForRequests(1));
    QVERIFY(view->reader().isStreaming());

    // Closes through the stack instead of goBack(), so stopping the stream cannot depend on the
    // button's handler.
    screens.close();
    QVERIFY(view->reader().bShutdown());
    QVERIFY(!view->reader().isStreaming());
    // A resize while the page slides out starts nothing.
    view->resized(730, 400);
    QVERIFY(!view->reader().isStreaming());
    screens.release(view);
}

void CameraScreensTest::streamFailureShowsTheErrorText()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    // The port is read before close(), after which nothing listens there and the connection is
    // refused.
    const quint16 port = closed.serverPort();
    closed.close();
    loadCamera(QStringLiteral("127.0.0.1:%1").arg(port), {{"URL", "/video"}});
    ScreenStack screens;
    FullVideoView view(m_house, screens, m_network, QStringLiteral("7"));
    QSignalSpy state(&view, &FullVideoView::stateChanged);
    view.resized(400, 730);
    // The state may change for other reasons before the error shows, so each change is checked. If
    // none comes within the wait's time-out, the test fails instead of looping on.
    while (!view.errorShown())
        QVERIFY(state.wait());
    QVERIFY(!view.busyShown());
    QCOMPARE(view.errorText(), QStringLiteral("Unable to connect to deivce "));
    QCOMPARE(entriesContaining("ioErrorHandler: "), 1);
}

void CameraScreensTest::noCameraBytesOffScreen_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("covered");
    QTest::newRow("covered camera room") << "Garage" << true;
    QTest::newRow("another room") << "Hall" << false;
}

void CameraScreensTest::noCameraBytesOffScreen()
{
    QFETCH(QString, location);
    QFETCH(bool, covered);
    LoopbackHttpServer server;
    server.answer("/snap", 200, "image/jpeg", jpegPicture(64, 48, Qt::red));
    loadCamera(QStringLiteral("127.0.0.1:%1").arg(server.port()), {{"SnapShot", "/snap"}});
    auto makeControl
        = [this](const QString &type) { return makeDeviceControl(type, m_house, m_house, m_network, m_clock); };
    LocationView view(m_house, m_house, m_clock, LocationPageDetails(location, QString()), makeControl,
                      [] { return nullptr; });
    view.build();
    // The garage tile asks for one snapshot when the page is built; the hall holds only a switch
    // and asks for none.
    const int opening = location == u"Garage" ? 1 : 0;
    QVERIFY(server.waitForRequests(opening));
    if (covered) {
        // A tile ignores ticks until its first picture is there. Covering the page before that
        // would prove nothing, as no request would follow anyway.
        QSignalSpy pictures(qobject_cast<WebCamViewer *>(view.DevicesList().first())->videoProvider(),
                            &CameraPictureSource::bitmapDataUpdate);
        QVERIFY(pictures.wait());
        view.covered();
    }
    // Five full refresh periods pass, with events handled after each, so a timer still running
    // would have shown up in the log and on the server.
    for (int tick = 0; tick < 5; ++tick) {
        m_clock.advance(LocationView::webcamRefresh);
        QCoreApplication::processEvents();
    }
    QCOMPARE(entriesContaining("update -> "), 0);
    QCOMPARE(server.requests().size(), opening);
}

// Runs without a GUI application object; the screens are tested through their state and no window
// is opened.
QTEST_GUILESS_MAIN(CameraScreensTest)
#include "CameraScreensTest.moc"
