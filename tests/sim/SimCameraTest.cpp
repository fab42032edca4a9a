/*
 * Serves a simulated camera on a loopback port and reads it back, with plain HTTP requests and
 * with the client's own MJPGFullViewer; two further tests check how HouseFile treats the camera
 * placeholder. Each camera stands on a HouseState and a ManualClock local to the test. Frames and
 * panning follow that clock, but the network runs in real time, so a test waits for a connection
 * before it advances the clock and for the result afterwards.
 */
#include "SimCamera.h"

#include "HouseFile.h"
#include "HouseState.h"
#include "ManualClock.h"
#include "camera/MJPGFullViewer.h"
#include "text/Base64.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace dalvo;
using namespace dalvo::sim;

namespace {

// Two cameras, the second with credentials, and a lamp between them that must not be taken for
// one. placeholderWrittenOtherwiseIsRefused() replaces part of this text byte for byte, including
// the line break and indentation, so both have to change together.
const QByteArray House = R"(<Devices name="Cameras" zip="1">
  <Device><ID>1</ID><LOCATION>Yard</LOCATION><TYPE>600</TYPE><NAME>Open</NAME><C>open</C><CID>sim-camera</CID><GN>Out</GN><GID>2</GID></Device>
  <Device><ID>2</ID><LOCATION>Yard</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><C>Z1</C><CID>2</CID><GN>Out</GN><GID>2</GID></Device>
  <Device><ID>3</ID><LOCATION>Yard</LOCATION><TYPE>600</TYPE><NAME>Locked</NAME><C>locked</C><CID>sim-camera</CID><GN>Out</GN><GID>2</GID>
    <Commands><WebAuthNeeded>0</WebAuthNeeded><PanUser>admin</PanUser><PanPassword>s3cret</PanPassword>
      <SnapShot>/snap.cgi?size=1</SnapShot></Commands></Device>
</Devices>)";

HouseFile house()
{
    QString error;
    std::optional<HouseFile> file = HouseFile::read(House, &error);
    if (!file)
        qFatal("%s", qPrintable(error));
    return *file;
}

// Empty user and password still give a header, "Basic Og==", which is different from sending none.
QByteArray basic(const QByteArray &user, const QByteArray &password)
{
    return "Basic " + (user + ':' + password).toBase64();
}

} // namespace

class SimCameraTest : public QObject
{
    Q_OBJECT
private slots:
    void detailsCarryTheCameraAddresses();
    void placeholderWrittenOtherwiseIsRefused();
    void answers_data();
    void answers();
    void streamIsLiveAndPans();
    void ringStreamsPartsOfOneSizeRound();

private:
    QNetworkAccessManager m_network;
};

void SimCameraTest::detailsCarryTheCameraAddresses()
{
    HouseFile file = house();
    QCOMPARE(file.simulatedCameras().size(), 2);
    // Addresses are assigned in document order; the index comparison below checks that they aren't
    // swapped.
    file.setCameraAddresses({QStringLiteral("127.0.0.1:1111"), QStringLiteral("127.0.0.1:2222")});
    const QString details = file.detailsMessage();
    // The XML is the third piece of the message, after the name and a number.
    const QString xml = Base64::Decode(details.section(u',', 2));
    QVERIFY(!xml.contains(HouseFile::SimulatedCamera));
    const qsizetype first = xml.indexOf(QStringLiteral("<CID>127.0.0.1:1111</CID>"));
    QVERIFY(first > 0);
    QVERIFY(xml.indexOf(QStringLiteral("<CID>127.0.0.1:2222</CID>")) > first);
    // The lamp's own CID must survive the replacement.
    QVERIFY(xml.contains(QStringLiteral("<CID>2</CID>")));
}

void SimCameraTest::placeholderWrittenOtherwiseIsRefused()
{
    QString error;
    QByteArray xml = House;
    // The search text runs on into device 2, so only the first camera gets the padded placeholder.
    // Were nothing replaced, the file would be read successfully and the next check would fail.
    xml.replace("<CID>sim-camera</CID><GN>Out</GN><GID>2</GID></Device>\n  <Device><ID>2",
                "<CID> sim-camera </CID><GN>Out</GN><GID>2</GID></Device>\n  <Device><ID>2");
    QVERIFY(!HouseFile::read(xml, &error));
    QVERIFY(error.contains(QStringLiteral("sim-camera")));
}

void SimCameraTest::answers_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");

    QTest::newRow("snapshot") << "open"
                              << "/snapshot.jpg" << QByteArray() << 200 << QByteArray("image/jpeg");
    QTest::newRow("pan") << "open"
                         << "/pan?direction=up&action=start" << basic("", "") << 200 << QByteArray("text/plain");
    QTest::newRow("unknown path") << "open"
                                  << "/admin" << QByteArray() << 404 << QByteArray("text/plain");
    QTest::newRow("credentials missing") << "locked"
                                         << "/snap.cgi?size=1" << QByteArray() << 401 << QByteArray("text/plain");
    QTest::newRow("credentials wrong") << "locked"
                                       << "/snap.cgi?size=1" << basic("admin", "guess") << 401
                                       << QByteArray("text/plain");
    QTest::newRow("credentials right") << "locked"
                                       << "/snap.cgi?size=1" << basic("admin", "s3cret") << 200
                                       << QByteArray("image/jpeg");
    QTest::newRow("pan with credentials")
        << "locked"
        << "/pan?direction=left&action=stop" << basic("admin", "s3cret") << 200 << QByteArray("text/plain");
    // The header carries empty credentials in these last two rows, so the query alone decides
    // between 200 and 401.
    QTest::newRow("stream with credentials in its query") << "locked"
                                                          << "/video.mjpg?user=admin&pwd=s3cret" << basic("", "") << 200
                                                          << QByteArray("multipart/x-mixed-replace; boundary=frame");
    QTest::newRow("stream without credentials")
        << "locked"
        << "/video.mjpg?user=admin&pwd=" << basic("", "") << 401 << QByteArray("text/plain");
}

void SimCameraTest::answers()
{
    QFETCH(QString, camera);
    QFETCH(QString, path);
    QFETCH(QByteArray, authorization);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    // The clock stands still throughout, so stream heads and snapshots have to come without a
    // frame falling due.
    test::ManualClock clock;
    HouseState state(house(), clock, {});
    SimCamera simulated(state, camera, clock, {});
    QVERIFY(simulated.listen(0));

    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(simulated.port()).arg(path)));
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    // A stream never finishes: its head is the answer.
    QTRY_VERIFY(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), contentType);
    if (contentType == "image/jpeg") {
        // Only a snapshot is read to its end; waiting for that on a stream would time out.
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(QImage::fromData(reply->readAll()).size(), QSize(640, 480));
    }
}

// The client's own stream reader against the simulated camera: a new picture
// at every frame of virtual time, and a pan that moves it.
void SimCameraTest::streamIsLiveAndPans()
{
    test::ManualClock clock;
    HouseState state(house(), clock, {});
    state.setCameraSize(QSize(160, 120));
    // Ten frames a second, so a frame falls due every 100 ms of virtual time.
    SimCamera simulated(state, QStringLiteral("locked"), clock, {10, QSize(160, 120)});
    QVERIFY(simulated.listen(0));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(simulated.port());

    MJPGFullViewer viewer(m_network);
    viewer.init(base + QStringLiteral("/video.mjpg?user=admin&pwd=s3cret"), QString(), QString());
    // The camera must know the stream before time moves on, or the first frame would fall due with
    // nobody to receive it.
    QTRY_COMPARE(simulated.streamCount(), 1);
    clock.advance(100);
    QTRY_COMPARE(viewer.publishedCount(), 1u);
    QCOMPARE(viewer.bitmapData().size(), QSize(160, 120));
    QCOMPARE(SimCamera::frameCode(viewer.bitmapData()), 1);
    // The house answers with the size given to setCameraSize(), which has to match the one the
    // camera draws.
    QCOMPARE(state.cameraCommand(QStringLiteral("locked"), QStringLiteral("W")), QStringLiteral("160"));

    QNetworkRequest pan(QUrl(base + QStringLiteral("/pan?direction=right&action=start")));
    pan.setRawHeader("Authorization", basic("admin", "s3cret"));
    std::unique_ptr<QNetworkReply> started(m_network.get(pan));
    // The pan has to be under way before the clock moves, so that it lasts the full 1000 ms and
    // covers exactly PanSpeed to the right.
    QTRY_VERIFY(started->isFinished());
    clock.advance(1000);
    QCOMPARE(simulated.panPosition(), QPointF(SimCamera::PanSpeed, 0));
    // Ten frames fall due in that one advance; the test asks only that at least one more is
    // published.
    QTRY_VERIFY(viewer.publishedCount() >= 2u);

    viewer.Stop();
    // Stopping the viewer has to reach the camera, which then drops the stream.
    QTRY_COMPARE(simulated.streamCount(), 0);
}

// Pictures drawn once and sent round: each part is as long as every other,
// and each carries its place in the ring.
void SimCameraTest::ringStreamsPartsOfOneSizeRound()
{
    test::ManualClock clock;
    HouseState state(house(), clock, {});
    // The last value is the number of pictures in the ring.
    SimCamera simulated(state, QStringLiteral("open"), clock, {10, QSize(320, 240), 3});
    QVERIFY(simulated.listen(0));
    MJPGFullViewer viewer(m_network);
    viewer.init(QStringLiteral("http://127.0.0.1:%1/video.mjpg").arg(simulated.port()), QString(), QString());
    QTRY_COMPARE(simulated.streamCount(), 1);
    QVERIFY(simulated.ringPartSize() > 0);
    QList<int> codes;
    for (quint64 frame = 1; frame <= 5; ++frame) {
        clock.advance(100);
        // Waiting for each picture before the next advance keeps the counts exact: after frame 3,
        // three pictures and three times the part size.
        QTRY_COMPARE(viewer.publishedCount(), frame);
        QCOMPARE(viewer.receivedBytes(), qint64(frame) * simulated.ringPartSize());
        QCOMPARE(viewer.bitmapData().size(), QSize(320, 240));
        codes << SimCamera::frameCode(viewer.bitmapData());
    }
    // Five frames over three pictures start again after the third. The ring counts from 0, while
    // the first live frame above has the code 1.
    QCOMPARE(codes, QList<int>({0, 1, 2, 0, 1}));
    viewer.Stop();
}

QTEST_MAIN(SimCameraTest)
#include "SimCameraTest.moc"
