#include "camera/JpegDecoder.h"

#include "CameraPictures.h"

#include <QSignalSpy>
#include <QTest>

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
};

void JpegDecoderTest::decodesIntoTheShownFormat()
{
    JpegDecoder decoder;
    QSignalSpy decoded(&decoder, &JpegDecoder::decoded);
    decoder.decode(jpegPicture(64, 48, QColor(200, 30, 90)));
    QVERIFY(decoded.wait());
    const QImage picture = decoded.first().first().value<QImage>();
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(64, 48));
    const QColor middle = picture.pixelColor(32, 24);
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
    QCOMPARE(decoded.size(), 0);
}

// The first picture is decoding when the next two arrive: the second is
// replaced by the third before it was ever decoded.
void JpegDecoderTest::newestPictureWins()
{
    JpegDecoder decoder;
    QList<QSize> sizes;
    connect(&decoder, &JpegDecoder::decoded, this, [&sizes](const QImage &picture) { sizes << picture.size(); });
    decoder.decode(jpegPicture(320, 240, Qt::red));
    decoder.decode(jpegPicture(16, 16, Qt::green));
    decoder.decode(jpegPicture(32, 8, Qt::blue));
    QTRY_COMPARE(sizes.size(), 2);
    QCOMPARE(sizes, (QList<QSize> {QSize(320, 240), QSize(32, 8)}));
    QCOMPARE(decoder.supersededCount(), 1u);
    QVERIFY(!decoder.isBusy());
}

QTEST_GUILESS_MAIN(JpegDecoderTest)
#include "JpegDecoderTest.moc"
