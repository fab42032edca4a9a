#include "camera/CameraPicture.h"

#include <QQuickWindow>
#include <QTest>

using dalvo::CameraPicture;
using dalvo::CameraPictureSource;

namespace {

class FakeReader final : public CameraPictureSource
{
public:
    // One colour fills the whole picture, so a single grabbed pixel tells which picture is on
    // screen.
    void show(QSize size, QColor colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        publish(picture);
    }
    void showAt(QSize pixels) override { told << pixels; }

    QList<QSize> told;
};

} // namespace

class CameraPictureUiTest : public QObject
{
    Q_OBJECT
private slots:
    void fitted_data();
    void fitted();
    void showsTheNewestPictureFitted();
};

// The picture keeps its aspect, is centred and takes the smaller of the two scales. For 640x480 in
// 200x100 that is 100/480, which gives a width of 400/3 with 100/3 free on either side. Small
// content is enlarged, and without content or room the result is an empty rectangle.
void CameraPictureUiTest::fitted_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("wide area") << QSizeF(200, 100) << QSizeF(640, 480) << QRectF(100.0 / 3, 0, 400.0 / 3, 100);
    QTest::newRow("tall area") << QSizeF(100, 200) << QSizeF(1920, 1080) << QRectF(0, 71.875, 100, 56.25);
    QTest::newRow("same aspect") << QSizeF(130, 130) << QSizeF(50, 50) << QRectF(0, 0, 130, 130);
    QTest::newRow("no picture") << QSizeF(130, 130) << QSizeF() << QRectF();
    QTest::newRow("no room") << QSizeF(0, 130) << QSizeF(640, 480) << QRectF();
}

void CameraPictureUiTest::fitted()
{
    QFETCH(QSizeF, area);
    QFETCH(QSizeF, content);
    QFETCH(QRectF, rect);
    QCOMPARE(CameraPicture::fitted(area, content), rect);
}

void CameraPictureUiTest::showsTheNewestPictureFitted()
{
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(320, 240);
    CameraPicture item(window.contentItem());
    item.setSize(QSizeF(320, 240));
    FakeReader reader;
    item.setReader(&reader);
    QVERIFY(!item.hasPicture());

    reader.show(QSize(64, 64), Qt::red);
    reader.show(QSize(640, 480), Qt::green);
    QVERIFY(item.hasPicture());
    QCOMPARE(item.pictureRect(), QRectF(0, 0, 320, 240));

    item.setCameraWidth(1280);
    item.setCameraHeight(480);
    QCOMPARE(item.pictureRect(), QRectF(0, 60, 320, 120));
    // The reader hears of every new size the picture takes, once; none
    // before the first picture, as the aspect is not known yet.
    QCOMPARE(reader.told, QList<QSize>({QSize(0, 0), QSize(240, 240), QSize(320, 240), QSize(320, 120)}));

    window.show();
    const QImage frame = window.grabWindow();
    // Every row of the fitted rectangle is painted, and none beyond it: the
    // software renderer paints the picture in bands.
    for (int y = 0; y < frame.height(); ++y) {
        const bool inside = y >= 60 && y < 180;
        for (int x : {0, 160, 319})
            QCOMPARE(frame.pixelColor(x, y), inside ? QColor(Qt::green) : QColor(Qt::black));
    }

    // The next picture replaces the texture of the last.
    reader.show(QSize(640, 480), Qt::blue);
    QCOMPARE(window.grabWindow().pixelColor(160, 120), QColor(Qt::blue));
}

QTEST_MAIN(CameraPictureUiTest)
#include "CameraPictureUiTest.moc"
