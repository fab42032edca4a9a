/*
 * Runs the snapshot reader, the stream reader and the pan request against an HTTP server on the
 * loopback address and judges them by three things: the requests that arrived, the pictures they
 * hold and the entries in the log. Each test builds its own server and readers, while the network
 * manager and the clock are shared by the whole class. The log is global, so it is emptied before
 * each row, or counts would include earlier entries. Answers arrive through the event loop, hence
 * the waits after each request; the snapshot time-out runs on the manual clock and is moved by
 * hand.
 */
#include "CameraPictures.h"
#include "LogLines.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "camera/AuthURLRequest.h"
#include "camera/MJPGFullViewer.h"
#include "camera/MJPGViewer.h"
#include "log/Logger.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using dalvo::AuthURLRequest;
using dalvo::Logger;
using dalvo::MJPGFullViewer;
using dalvo::MJPGViewer;
using dalvo::test::jpegPicture;
using dalvo::test::logHasLine;
using dalvo::test::LoopbackHttpServer;
using dalvo::test::ManualClock;

namespace {

// The boundary named here must match the "--frame" line that part() writes.
const QByteArray Multipart = "multipart/x-mixed-replace; boundary=frame";

// Wraps a picture as one part of the multipart answer. Content-Length counts the picture alone:
// 700 bytes of JPEG give 700, without the headers before it or the line break after it.
QByteArray part(const QByteArray &jpeg)
{
    return "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size()) + "\r\n\r\n"
        + jpeg + "\r\n";
}

// Counts entries, not occurrences: an entry that holds the text twice still adds one.
int entriesContaining(const QString &text)
{
    int count = 0;
    for (const QString &entry : Logger::CommLog())
        count += entry.contains(text) ? 1 : 0;
    return count;
}

// A loopback address where nothing listens.
QString refusingUrl()
{
    // Port 0 lets the system pick a free port. The number is read while the server still listens;
    // its destructor then closes the port on return, so a connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("http://127.0.0.1:%1/video").arg(server.serverPort());
}

} // namespace

class CameraReadersTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each data row.
    void init() { Logger::clear(); }

    void basicHeaderOnEveryRequest_data();
    void basicHeaderOnEveryRequest();
    void snapshotAnswers_data();
    void snapshotAnswers();
    void snapshotThatNeverEndsTimesOut();
    void streamPublishesTheNewestPicture();
    void streamPictureTooLargeIsDroppedOnce();
    void streamFailureReachesTheOneCallback();
    void secondInitRestartsTheSameReader();
    void passwordNeverLogged();

private:
    // Declared in the class, so it outlives the readers that the test bodies create on the stack
    // with a reference to it.
    QNetworkAccessManager m_network;
    ManualClock m_clock;
};

void CameraReadersTest::basicHeaderOnEveryRequest_data()
{
    // QFETCH looks columns up by name and type, so these have to agree with the fetches in the
    // test.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("header");

    // Basic encodes user, colon and password. With both empty only ":" remains, and its Base64
    // form is "Og==": the header is sent even without credentials.
    QTest::newRow("snapshot, empty credentials") << "snapshot"
                                                 << ""
                                                 << "" << QByteArray("Basic Og==");
    QTest::newRow("stream, empty credentials") << "stream"
                                               << ""
                                               << "" << QByteArray("Basic Og==");
    QTest::newRow("pan, empty credentials") << "pan"
                                            << ""
                                            << "" << QByteArray("Basic Og==");
    // The user name ends at the first colon, so a password may contain one. The two-byte letter
    // shows that the credentials are encoded as UTF-8; Latin-1 would give another header.
    QTest::newRow("pan, camera credentials")
        << "pan"
        << "admin"
        << "p\xc3\xa4ss:w" << QByteArray("Basic ") + QByteArray("admin:p\xc3\xa4ss:w").toBase64();
    QTest::newRow("snapshot, camera credentials") << "snapshot"
                                                  << "cam"
                                                  << "pw" << QByteArray("Basic ") + QByteArray("cam:pw").toBase64();
}

void CameraReadersTest::basicHeaderOnEveryRequest()
{
    QFETCH(QString, reader);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, header);
    LoopbackHttpServer server;
    server.holdOpen("/camera", Multipart);
    const QString url = server.url(QStringLiteral("/camera"));

    // Both readers exist in every row, but only the one named by the row is started. That leaves a
    // single request, so first() below is the one being tested.
    MJPGViewer snapshot(m_network, m_clock);
    MJPGFullViewer stream(m_network);
    if (reader == u"snapshot")
        snapshot.init(url, user, password);
    else if (reader == u"stream")
        stream.init(url, user, password);
    else
        (new AuthURLRequest(m_network, user, password, url))->submit();
    // The request list is empty until the event loop has run, so first() may only be called after
    // this wait.
    QVERIFY(server.waitForRequests(1));
    QCOMPARE(server.requests().first().headers.value("authorization"), header);
}

void CameraReadersTest::snapshotAnswers_data()
{
    // An invalid QSize in the "picture" column means that no picture is expected and that the
    // answer must end as a failure.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("line");

    QTest::newRow("a picture") << 200 << jpegPicture(64, 48, Qt::darkCyan) << QSize(64, 48) << "onComplete->";
    QTest::newRow("refused") << 401 << QByteArray("no") << QSize() << "ioErrorHandler(MJPGViewer)-> ";
    QTest::newRow("no picture") << 200 << QByteArray("<html/>") << QSize() << "ioErrorHandler(MJPGViewer)-> ";
    // The body begins with a complete 8x8 JPEG, so it might well decode. It exceeds the limit by
    // exactly the length of that JPEG, which leaves size as the reason to refuse it.
    QTest::newRow("larger than 16 MiB") << 200
                                        << jpegPicture(8, 8, Qt::red) + QByteArray(MJPGViewer::MaxAnswerBytes, '\0')
                                        << QSize() << "ioErrorHandler(MJPGViewer)-> ";
}

void CameraReadersTest::snapshotAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QSize, picture);
    QFETCH(QString, line);
    LoopbackHttpServer server;
    server.answer("/snapshot.jpg", status, "image/jpeg", body);
    const QString url = server.url(QStringLiteral("/snapshot.jpg"));
    MJPGViewer viewer(m_network, m_clock);
    // Connected before init(), so that no publication can be missed.
    QSignalSpy published(&viewer, &MJPGViewer::bitmapDataUpdate);

    viewer.init(url, QString(), QString());
    QVERIFY(logHasLine(url));
    // Readiness returns after success and failure alike, so this one wait serves every row.
    QTRY_VERIFY(viewer.bReadyForRefresh());
    QVERIFY(logHasLine(line + url));
    QCOMPARE(viewer.alreadUpdated(), picture.isValid());
    // QSize() is -1x-1, whereas an empty picture measures 0x0, so the expected value is translated
    // for rows without a picture.
    QCOMPARE(viewer.bitmapData().size(), picture.isValid() ? picture : QSize(0, 0));
    QCOMPARE(published.size(), picture.isValid() ? 1 : 0);
    // The comparison counts as 1 for the oversized row and 0 for the others: a refusal or an
    // undecodable body must not write this entry.
    QCOMPARE(entriesContaining(QStringLiteral("<Error> the snapshot answer")),
             body.size() > MJPGViewer::MaxAnswerBytes);

    // Ready again, so the next update asks once more.
    viewer.update();
    QVERIFY(logHasLine(QStringLiteral("update -> ") + url));
    QVERIFY(server.waitForRequests(2));
}

// Without its time-out a snapshot that never comes would keep the tile from
// ever asking again.
void CameraReadersTest::snapshotThatNeverEndsTimesOut()
{
    // The server takes the request and never answers, so only the clock can end it.
    LoopbackHttpServer server;
    server.ignore("/snapshot.jpg");
    const QString url = server.url(QStringLiteral("/snapshot.jpg"));
    MJPGViewer viewer(m_network, m_clock);
    viewer.init(url, QString(), QString());
    QVERIFY(server.waitForRequests(1));

    // An update during an open request is turned down with a log line and sends nothing.
    viewer.update();
    QVERIFY(logHasLine(QStringLiteral("Not ready for webcam refresh->") + url));
    // One millisecond before the limit the reader must still be waiting; the next one ends the
    // request. This pins the time-out to its exact value.
    m_clock.advance(MJPGViewer::SnapshotTimeoutMs - 1);
    QVERIFY(!viewer.bReadyForRefresh());
    m_clock.advance(1);
    QVERIFY(viewer.bReadyForRefresh());
    QVERIFY(logHasLine(QStringLiteral("ioErrorHandler(MJPGViewer)-> ") + url));

    viewer.update();
    QVERIFY(server.waitForRequests(2));
    // Two in total: the first request and the one after the time-out. The update made in between
    // left no trace on the server.
    QCOMPARE(server.requests().size(), 2);
}

void CameraReadersTest::streamPublishesTheNewestPicture()
{
    LoopbackHttpServer server;
    server.holdOpen("/video.mjpg", Multipart);
    MJPGFullViewer viewer(m_network);
    QList<QSize> shown;
    // The size is taken at the moment of the signal, so the list keeps the order of publication.
    connect(&viewer, &MJPGFullViewer::bitmapDataUpdate, this, [&] { shown << viewer.bitmapData().size(); });
    viewer.init(server.url(QStringLiteral("/video.mjpg")), QString(), QString());
    QVERIFY(server.waitForRequests(1));

    const QByteArray first = part(jpegPicture(32, 32, Qt::red));
    // The first picture is cut in the middle and its rest arrives together with the whole second
    // one. The reader has to join chunks and also find two pictures in one chunk.
    server.send(0, first.first(first.size() / 2));
    server.send(0, first.sliced(first.size() / 2) + part(jpegPicture(48, 16, Qt::green)));
    QTRY_VERIFY(!shown.isEmpty() && shown.last() == QSize(48, 16));
    // The 32x32 picture may be skipped or shown, depending on how the bytes are grouped on
    // arrival. What counts is that the 48x16 one comes last.
    QVERIFY(shown.size() <= 2);

    // Stop() is final: a later init() logs a line and leaves the stream off.
    viewer.Stop();
    QVERIFY(!viewer.isStreaming());
    viewer.init(server.url(QStringLiteral("/video.mjpg")), QString(), QString());
    QVERIFY(logHasLine(QStringLiteral("Unable to load requested URL.")));
    QVERIFY(!viewer.isStreaming());
}

void CameraReadersTest::streamPictureTooLargeIsDroppedOnce()
{
    LoopbackHttpServer server;
    server.holdOpen("/video.mjpg", Multipart);
    MJPGFullViewer viewer(m_network);
    viewer.init(server.url(QStringLiteral("/video.mjpg")), QString(), QString());
    QVERIFY(server.waitForRequests(1));

    // A JPEG start marker followed by 20 MiB without an end marker. The filler byte cannot begin a
    // marker, so the picture never finishes and has to be dropped.
    server.send(0, QByteArray::fromHex("ffd8") + QByteArray(20 * 1024 * 1024, '\x11'));
    server.send(0, part(jpegPicture(24, 24, Qt::blue)));
    QTRY_COMPARE(viewer.bitmapData().size(), QSize(24, 24));
    // Bytes keep coming after the drop, yet the overrun is logged once, and the 24x24 picture
    // behind it is still found.
    QCOMPARE(entriesContaining(QStringLiteral("<Error> a picture of the stream")), 1);
}

void CameraReadersTest::streamFailureReachesTheOneCallback()
{
    MJPGFullViewer viewer(m_network);
    QStringList failures;
    const auto record = [&failures](const QString &description) { failures << description; };
    // The second registration must replace the first. If both were kept, a single failure would
    // append two descriptions.
    viewer.configureErrorListeners(record);
    viewer.configureErrorListeners(record);
    viewer.init(refusingUrl(), QString(), QString());
    QTRY_COMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(QStringLiteral("ConnectionRefused")), qPrintable(failures.first()));
}

void CameraReadersTest::secondInitRestartsTheSameReader()
{
    LoopbackHttpServer server;
    server.holdOpen("/video.mjpg", Multipart);
    MJPGFullViewer viewer(m_network);
    const QString url = server.url(QStringLiteral("/video.mjpg"));
    viewer.init(url, QString(), QString());
    QVERIFY(server.waitForRequests(1));
    // Half a picture, then the restart: the half is forgotten.
    const QByteArray picture = part(jpegPicture(40, 30, Qt::yellow));
    server.send(0, picture.first(picture.size() / 2));
    viewer.init(url, QString(), QString());
    QVERIFY(server.waitForRequests(2));
    // The old connection counts as ended when its socket object is gone or when it is no longer
    // connected.
    QTRY_VERIFY(!server.requests().first().socket
                || server.requests().first().socket->state() != QTcpSocket::ConnectedState);
    // The index counts requests in order of arrival, so 1 is the connection opened by the restart.
    server.send(1, picture);
    QTRY_COMPARE(viewer.bitmapData().size(), QSize(40, 30));
}

// Cameras carry their credentials in user info, in queries and in the Basic
// header: none of it may reach the log, whatever happens to the request.
void CameraReadersTest::passwordNeverLogged()
{
    // The same word is used in user info, query and header, so one search finds it from any of
    // them.
    const QString canary = QStringLiteral("Canary-7e1f");
    LoopbackHttpServer server;
    server.answer("/snapshot.jpg?user=u&pwd=" + canary.toUtf8(), 200, "image/jpeg", "not a picture");
    server.holdOpen("/video.mjpg?user=u&pwd=" + canary.toUtf8(), Multipart);
    const auto url = [&](const QString &path) {
        return server.url(path + QStringLiteral("?user=u&pwd=") + canary)
            .replace(QStringLiteral("http://"), QStringLiteral("http://u:") + canary + u'@');
    };

    MJPGViewer snapshot(m_network, m_clock);
    snapshot.init(url(QStringLiteral("/snapshot.jpg")), QStringLiteral("u"), canary);
    QTRY_VERIFY(snapshot.bReadyForRefresh());
    // The first update sends a second request; the next finds it still open and takes the "not
    // ready" path, which logs as well.
    snapshot.update();
    snapshot.update();

    MJPGFullViewer stream(m_network);
    QStringList failures;
    stream.configureErrorListeners([&failures](const QString &description) {
        failures << description;
        Logger::Log(QStringLiteral("ioErrorHandler: ") + description);
    });
    stream.init(url(QStringLiteral("/video.mjpg")), QStringLiteral("u"), canary);
    QVERIFY(server.waitForRequests(3));
    // The stream is the third request, after two snapshots, hence index 2. One picture has both
    // markers but cannot be decoded, the other outgrows the limit; each adds one error entry.
    server.send(2, part(QByteArray::fromHex("ffd8") + "broken" + QByteArray::fromHex("ffd9")));
    server.send(2, QByteArray::fromHex("ffd8") + QByteArray(17 * 1024 * 1024, '\0'));
    QTRY_COMPARE(entriesContaining(QStringLiteral("<Error> a picture of the stream")), 2);

    auto *pan = new AuthURLRequest(m_network, QStringLiteral("u"), canary, url(QStringLiteral("/pan")));
    QSignalSpy panEnded(pan, &AuthURLRequest::ended);
    pan->submit();
    QVERIFY(panEnded.wait());
    auto *refusedPan = new AuthURLRequest(m_network, QStringLiteral("u"), canary, refusingUrl() + "?pwd=" + canary);
    QSignalSpy refusedPanEnded(refusedPan, &AuthURLRequest::ended);
    refusedPan->submit();
    QVERIFY(refusedPanEnded.wait());
    stream.init(refusingUrl() + QStringLiteral("?pwd=") + canary, QStringLiteral("u"), canary);
    QTRY_COMPARE(failures.size(), 1);

    // In Base64 the password no longer reads as the word itself, so the encoded form needs its own
    // search.
    const QString header = QString::fromLatin1(("u:" + canary.toUtf8()).toBase64());
    // Proves that the failures did write to the log; the loop below would pass on an empty one.
    QVERIFY(entriesContaining(QStringLiteral("ioErrorHandler: ")) >= 3);
    for (const QString &entry : Logger::CommLog()) {
        QVERIFY2(!entry.contains(canary) && !entry.contains(header), qPrintable(entry));
        // The query must be cut off altogether, so even the parameter's name may not appear.
        QVERIFY2(!entry.contains(QStringLiteral("pwd=")), qPrintable(entry));
    }
}

QTEST_GUILESS_MAIN(CameraReadersTest)
#include "CameraReadersTest.moc"
