#pragma once

#include "camera/CameraPictureSource.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace dalvo {

// Shows the newest picture of a camera reader: each picture becomes a texture
// as it is, fitted into the item with its aspect kept, centred.
class CameraPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(dalvo::CameraPictureSource *reader READ reader WRITE setReader NOTIFY readerChanged)
    // The camera's own width and height ("W" and "H"), for the aspect before
    // the first picture and for cameras whose pixels are not square; 0 takes
    // the picture's size.
    Q_PROPERTY(int cameraWidth READ cameraWidth WRITE setCameraWidth NOTIFY cameraSizeChanged)
    Q_PROPERTY(int cameraHeight READ cameraHeight WRITE setCameraHeight NOTIFY cameraSizeChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY hasPictureChanged)
    // Where the picture lies inside the item.
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY pictureRectChanged)
public:
    explicit CameraPicture(QQuickItem *parent = nullptr);

    CameraPictureSource *reader() const { return m_reader; }
    void setReader(CameraPictureSource *reader);
    int cameraWidth() const { return m_cameraWidth; }
    void setCameraWidth(int width);
    int cameraHeight() const { return m_cameraHeight; }
    void setCameraHeight(int height);
    bool hasPicture() const { return !m_picture.isNull(); }
    QRectF pictureRect() const;

    // The largest rectangle of the aspect `content` inside `area`, centred.
    static QRectF fitted(const QSizeF &area, const QSizeF &content);

signals:
    void readerChanged();
    void cameraSizeChanged();
    void hasPictureChanged();
    void pictureRectChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setCameraSide(int &side, int value);
    void takePicture();
    qreal pixelRatio() const;
    // Tells the reader how many pixels its pictures take on screen.
    void tellShownSize();

    QPointer<CameraPictureSource> m_reader;
    QMetaObject::Connection m_readerConnection;
    QImage m_picture;
    bool m_pictureChanged = false;
    QSize m_toldSize;
    int m_cameraWidth = 0;
    int m_cameraHeight = 0;
};

} // namespace dalvo
