#include "camera/CameraPicture.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace dalvo {

CameraPicture::CameraPicture(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void CameraPicture::setReader(CameraPictureSource *reader)
{
    if (reader == m_reader)
        return;
    disconnect(m_readerConnection);
    m_reader = reader;
    if (m_reader)
        m_readerConnection
            = connect(m_reader, &CameraPictureSource::bitmapDataUpdate, this, &CameraPicture::takePicture);
    takePicture();
    emit readerChanged();
}

void CameraPicture::setCameraWidth(int width)
{
    setCameraSide(m_cameraWidth, width);
}

void CameraPicture::setCameraHeight(int height)
{
    setCameraSide(m_cameraHeight, height);
}

void CameraPicture::setCameraSide(int &side, int value)
{
    if (value == side)
        return;
    side = value;
    emit cameraSizeChanged();
    emit pictureRectChanged();
    update();
}

QRectF CameraPicture::pictureRect() const
{
    const bool cameraSize = m_cameraWidth > 0 && m_cameraHeight > 0;
    return fitted(size(), cameraSize ? QSizeF(m_cameraWidth, m_cameraHeight) : QSizeF(m_picture.size()));
}

QRectF CameraPicture::fitted(const QSizeF &area, const QSizeF &content)
{
    if (content.isEmpty() || area.isEmpty())
        return {};
    const QSizeF scaled = content.scaled(area, Qt::KeepAspectRatio);
    return {QPointF((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2), scaled};
}

void CameraPicture::takePicture()
{
    const bool had = hasPicture();
    const QSize oldSize = m_picture.size();
    // The item keeps a reference, not a copy: the pixels stay the decoder's.
    m_picture = m_reader ? m_reader->bitmapData() : QImage();
    m_pictureChanged = true;
    update();
    if (had != hasPicture())
        emit hasPictureChanged();
    if (oldSize != m_picture.size())
        emit pictureRectChanged();
}

void CameraPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        emit pictureRectChanged();
        update();
    }
}

QSGNode *CameraPicture::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const QRectF rect = pictureRect();
    if (m_picture.isNull() || rect.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_pictureChanged = true;
    }
    if (m_pictureChanged) {
        node->setTexture(window()->createTextureFromImage(m_picture));
        m_pictureChanged = false;
    }
    node->setRect(rect);
    return node;
}

} // namespace dalvo
