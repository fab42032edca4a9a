#include "camera/JpegPictureScanner.h"

#include <QTest>

using dalvo::JpegPictureScanner;

namespace {

const QByteArray Start = QByteArray::fromHex("ffd8");
const QByteArray End = QByteArray::fromHex("ffd9");

QByteArray picture(const QByteArray &inside)
{
    return Start + inside + End;
}

QByteArray part(const QByteArray &jpeg)
{
    return "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size()) + "\r\n\r\n"
        + jpeg + "\r\n";
}

// Everything the scanner cuts out while the arrivals are fed to it one after
// another; an oversized picture that was dropped shows as "dropped". Each
// picture's buffer is handed back, scribbled over, for the next one.
QList<QByteArray> scan(const QList<QByteArray> &arrivals)
{
    JpegPictureScanner scanner;
    QList<QByteArray> found;
    for (const QByteArray &arrival : arrivals) {
        scanner.append(arrival);
        for (;;) {
            JpegPictureScanner::Result result = scanner.next();
            if (result.found == JpegPictureScanner::Found::Nothing)
                break;
            if (result.found == JpegPictureScanner::Found::Dropped) {
                found << QByteArray("dropped");
                continue;
            }
            found << QByteArray(result.picture.constData(), result.picture.size());
            // As the reader does, the picture's buffer comes back to be read
            // into again: none of its old bytes may show in what follows.
            result.picture.fill('\xff');
            scanner.recycle(std::move(result.picture));
        }
    }
    return found;
}

} // namespace

class JpegPictureScannerTest : public QObject
{
    Q_OBJECT
private slots:
    void picturesWhereverTheArrivalsSplit_data();
    void picturesWhereverTheArrivalsSplit();
    void oneByteAtATime();
    void pictureAtTheSizeLimit_data();
    void pictureAtTheSizeLimit();
};

void JpegPictureScannerTest::picturesWhereverTheArrivalsSplit_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<QByteArray>>("pictures");

    const QByteArray a = picture("\x01\x02\xff\x00\x03");
    const QByteArray b = picture("\xff\xd0\x04");
    QTest::newRow("two pictures in one arrival") << a + b << QList<QByteArray> {a, b};
    QTest::newRow("multipart stream") << part(a) + part(b) + part(a) << QList<QByteArray> {a, b, a};
    QTest::newRow("text before the first start marker")
        << QByteArray("HTTP junk \xff\xfe ends \xff\xd9 here") + a << QList<QByteArray> {a};
    QTest::newRow("start marker as the very first byte") << a << QList<QByteArray> {a};
    QTest::newRow("0xFF right before the start marker") << QByteArray("\xff") + a << QList<QByteArray> {a};
    QTest::newRow("empty picture") << Start + End << QList<QByteArray> {Start + End};
    QTest::newRow("start marker repeated inside a picture")
        << picture("\x05" + Start + "\x06") << QList<QByteArray> {picture("\x05" + Start + "\x06")};
    QTest::newRow("a picture without its end") << part(a) + Start + "\x07\x08" << QList<QByteArray> {a};
    QTest::newRow("end markers only") << End + End + "text" << QList<QByteArray> {};
    // The new buffer begins at the end marker: its 0xD9 is no start.
    QTest::newRow("end marker followed by D8") << a + QByteArray("\xd8\x09") + End << QList<QByteArray> {a};
}

// Every position of the stream becomes the border between two arrivals once.
void JpegPictureScannerTest::picturesWhereverTheArrivalsSplit()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<QByteArray>, pictures);
    for (qsizetype split = 0; split <= stream.size(); ++split) {
        const QList<QByteArray> found = scan({stream.first(split), stream.sliced(split)});
        if (found != pictures)
            QFAIL(qPrintable(QStringLiteral("split at %1: %2 pictures, %3 expected")
                                 .arg(split)
                                 .arg(found.size())
                                 .arg(pictures.size())));
    }
}

void JpegPictureScannerTest::oneByteAtATime()
{
    const QByteArray a = picture("\xff\x00\x11");
    const QByteArray b = picture("\x22");
    const QByteArray stream = "header\r\n\r\n" + part(a) + part(b);
    QList<QByteArray> arrivals;
    for (char byte : stream)
        arrivals << QByteArray(1, byte);
    QCOMPARE(scan(arrivals), (QList<QByteArray> {a, b}));
}

void JpegPictureScannerTest::pictureAtTheSizeLimit_data()
{
    QTest::addColumn<qsizetype>("pictureBytes");
    QTest::addColumn<QByteArray>("first");

    constexpr qsizetype limit = JpegPictureScanner::MaxPictureBytes;
    QTest::newRow("exactly at the limit") << limit << QByteArray("picture");
    QTest::newRow("one byte past it") << limit + 1 << QByteArray("dropped");
    QTest::newRow("never ending") << 3 * limit << QByteArray("dropped");
}

// An oversized picture is dropped once and the next picture is found; the
// stream arrives in pieces of 1 MiB as a camera would send it.
void JpegPictureScannerTest::pictureAtTheSizeLimit()
{
    QFETCH(qsizetype, pictureBytes);
    QFETCH(QByteArray, first);
    const QByteArray big = picture(QByteArray(pictureBytes - 4, '\0'));
    const QByteArray next = picture("\x33");
    const QByteArray stream = big + "--frame\r\n" + next;
    QList<QByteArray> arrivals;
    for (qsizetype at = 0; at < stream.size(); at += 1024 * 1024)
        arrivals << stream.mid(at, 1024 * 1024);

    const QList<QByteArray> found = scan(arrivals);
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.first() == big ? QByteArray("picture") : found.first(), first);
    QCOMPARE(found.last(), next);
}

QTEST_GUILESS_MAIN(JpegPictureScannerTest)
#include "JpegPictureScannerTest.moc"
