/*
 * Hands generated JPEG pictures and broken bytes to a decoder and judges it by the signals that
 * come back. Each test function builds its own decoder per row, so the counts start from nothing,
 * and connects its spy or slot before calling decode(). Results arrive through the event loop,
 * which the tests run by waiting. Sizes and the colour of the middle pixel stand for the whole
 * picture.
 */
#include "camera/JpegDecoder.h"

#include "CameraPictures.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using dalvo::JpegDecoder;
using dalvo::test::jpegPicture;

class JpegDecoderTest : public QObject
{
    Q_OBJECT
private slots:
    void decodesIntoTheShownFormat();
    void refusesWhatIsNoPicture_data();
    void refusesWhatIsNoPicture();
    void newestPictureWins();
    void decodesNoSmallerThanShown_data();
    void decodesNoSmallerThanShown();
};

void JpegDecoderTest::decodesIntoTheShownFormat()
{
    JpegDecoder decoder;
    QSignalSpy decoded(&decoder, &JpegDecoder::decoded);
    decoder.decode(jpegPicture(64, 48, QColor(200, 30, 90)));
    // wait() counts only what arrives while it runs, so this also relies on decode() not emitting
    // the signal before it returns.
    QVERIFY(decoded.wait());
    const QImage picture = decoded.first().first().value<QImage>();
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(64, 48));
    const QColor middle = picture.pixelColor(32, 24);
    // JPEG is lossy: each channel may be off by up to 7, so a red of 193 to 207 passes.
    QVERIFY2(qAbs(middle.red() - 200) < 8 && qAbs(middle.green() - 30) < 8 && qAbs(middle.blue() - 90) < 8,
             qPrintable(middle.name()));
    QCOMPARE(decoder.decodedCount(), 1u);
}

void JpegDecoderTest::refusesWhatIsNoPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("markers only") << QByteArray::fromHex("ffd8ffd9");
    QTest::newRow("text") << QByteArray("<html>401 Unauthorized</html>");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("header cut short") << jpegPicture(16, 16, Qt::blue).first(40);
    // A small picture whose frame header claims 8000 x 8000 pixels.
    QByteArray huge = jpegPicture(16, 16, Qt::blue);
    // FF C0 opens a baseline frame header. Two length bytes and one precision byte follow, so
    // height and width, two bytes each, begin 5 bytes after the marker. 0x1F40 is 8000, which
    // claims 64,000,000 pixels against the 33,177,600 of 7680 x 4320.
    const qsizetype frame = huge.indexOf("\xff\xc0");
    huge.replace(frame + 5, 4, QByteArray::fromHex("1f401f40"));
    QTest::newRow("more pixels than 8K UHD") << huge;
}

void JpegDecoderTest::refusesWhatIsNoPicture()
{
    QFETCH(QByteArray, bytes);
    JpegDecoder decoder;
    QSignalSpy failed(&decoder, &JpegDecoder::failed);
    QSignalSpy decoded(&decoder, &JpegDecoder::decoded);
    decoder.decode(bytes);
    QVERIFY(failed.wait());
    QVERIFY(!failed.first().first().toString().isEmpty());
    // Looked at only after the failure has arrived, when a wrongly decoded picture would have had
    // its chance to show.
    QCOMPARE(decoded.size(), 0);
}

// Three pictures handed over at once: the worker cannot finish the big first
// one before the others arrive, so a waiting picture is replaced, never
// decoded, and the newest is the one shown last. Which of the first two the
// worker caught depends on when it started; the rule holds either way.
void JpegDecoderTest::newestPictureWins()
{
    const QList<QByteArray> pictures {jpegPicture(1920, 1080, Qt::red), jpegPicture(16, 16, Qt::green),
                                      jpegPicture(32, 8, Qt::blue)};
    // No two sizes are alike, so a size alone tells which picture was decoded.
    const QList<QSize> sizes {QSize(1920, 1080), QSize(16, 16), QSize(32, 8)};
    JpegDecoder decoder;
    QList<QSize> shown;
    connect(&decoder, &JpegDecoder::decoded, this, [&shown](const QImage &picture) { shown << picture.size(); });
    for (const QByteArray &picture : pictures)
        decoder.decode(picture);
    QTRY_VERIFY(!shown.isEmpty() && shown.last() == sizes.last());
    QVERIFY2(shown.size() <= 2, "a waiting picture was decoded although a newer one replaced it");
    // Each picture is either shown or superseded. If the worker caught one of the first two, that
    // is 1 + 2; if it started only after the third arrived, 2 + 1.
    QCOMPARE(decoder.supersededCount() + shown.size(), 3u);
    QCOMPARE(decoder.decodedCount(), quint64(shown.size()));
    // Compares places in the hand-over order, so an older picture may not appear after a newer
    // one.
    QVERIFY(std::is_sorted(shown.begin(), shown.end(),
                           [&sizes](QSize a, QSize b) { return sizes.indexOf(a) < sizes.indexOf(b); }));
    QVERIFY(!decoder.hasWaiting());
}

void JpegDecoderTest::decodesNoSmallerThanShown_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("size unknown") << QSize(640, 480) << QSize() << QSize(640, 480);
    QTest::newRow("shown larger") << QSize(640, 480) << QSize(1067, 800) << QSize(640, 480);
    QTest::newRow("shown at a half") << QSize(640, 480) << QSize(320, 240) << QSize(320, 240);
    // A quarter would be 160 x 120, one pixel too narrow for 161, so the half is taken.
    QTest::newRow("a pixel over a quarter") << QSize(640, 480) << QSize(161, 120) << QSize(320, 240);
    QTest::newRow("phone") << QSize(1920, 1080) << QSize(400, 225) << QSize(480, 270);
    QTest::newRow("tablet") << QSize(1920, 1080) << QSize(1280, 720) << QSize(1920, 1080);
    // An eighth, 240 x 135, still covers 130 x 73.
    QTest::newRow("tile") << QSize(1920, 1080) << QSize(130, 73) << QSize(240, 135);
    // 645 / 8 is 80.6 and 483 / 8 is 60.4; both go up, to 81 x 61.
    QTest::newRow("odd sides round up") << QSize(645, 483) << QSize(80, 60) << QSize(81, 61);
}

// The halving sizes are taken, never one below what the screen shows.
void JpegDecoderTest::decodesNoSmallerThanShown()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    JpegDecoder decoder;
    // Set before decode(), so that the size is known when the picture is handed over.
    decoder.setSmallestSize(shown);
    QSignalSpy spy(&decoder, &JpegDecoder::decoded);
    decoder.decode(jpegPicture(picture.width(), picture.height(), QColor(20, 200, 60)));
    QVERIFY(spy.wait());
    const QImage image = spy.first().first().value<QImage>();
    QCOMPARE(image.size(), decoded);
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    QVERIFY2(qAbs(middle.green() - 200) < 8, qPrintable(middle.name()));
}

QTEST_GUILESS_MAIN(JpegDecoderTest)
#include "JpegDecoderTest.moc"
