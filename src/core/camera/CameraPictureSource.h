#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

namespace dalvo {

// A reader that publishes camera pictures: the newest one, and a notice at
// every change. The picture item shows any of them.
class CameraPictureSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QImage bitmapData READ bitmapData NOTIFY bitmapDataUpdate)
public:
    using QObject::QObject;

    // Null until the first picture.
    const QImage &bitmapData() const { return m_bitmapData; }

    // The pixels the picture takes on screen (empty: unknown). A reader may
    // then decode larger pictures smaller, never below this size, which
    // spares the work for pixels nobody sees.
    virtual void showAt(QSize pixels) { Q_UNUSED(pixels); }

signals:
    void bitmapDataUpdate();

protected:
    void publish(const QImage &picture)
    {
        m_bitmapData = picture;
        emit bitmapDataUpdate();
    }

private:
    QImage m_bitmapData;
};

} // namespace dalvo
