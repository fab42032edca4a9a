/*
 * Draws the newest picture of a camera reader and tells the reader how large it appears.
 * takePicture() stores the image and asks for a repaint; updatePaintNode() later brings it into
 * the scene graph, through a painted node under the software renderer and a textured one
 * otherwise. A change of the camera's sides, the item's size or the picture's size goes through
 * tellShownSize(), which speaks to the reader only when the pixel size differs.
 */
#include "camera/CameraPicture.h"

#include "camera/PaintedPictureNode.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QtMath>

#include <utility>

namespace dalvo {

CameraPicture::CameraPicture(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode().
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
    // The new reader has been told nothing yet. A default QSize is -1 by -1, which no computed
    // size equals, so the next tellShownSize() reports.
    m_toldSize = {};
    takePicture();
    tellShownSize();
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
    tellShownSize();
    update();
}

QRectF CameraPicture::pictureRect() const
{
    // Both sides must be positive; with only one of them set, the picture's own size gives the
    // aspect.
    const bool cameraSize = m_cameraWidth > 0 && m_cameraHeight > 0;
    return fitted(size(), cameraSize ? QSizeF(m_cameraWidth, m_cameraHeight) : QSizeF(m_picture.size()));
}

QRectF CameraPicture::fitted(const QSizeF &area, const QSizeF &content)
{
    if (content.isEmpty() || area.isEmpty())
        return {};
    // Content of 640 by 480 in an area of 400 by 400 scales to 400 by 300 and is placed at (0,
    // 50).
    const QSizeF scaled = content.scaled(area, Qt::KeepAspectRatio);
    return {QPointF((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2), scaled};
}

void CameraPicture::takePicture()
{
    const bool had = hasPicture();
    const QSize oldSize = m_picture.size();
    // The item keeps a reference, not a copy: the pixels stay the decoder's.
    m_picture = m_reader ? m_reader->bitmapData() : QImage();
    // Tells updatePaintNode() that the pixels are new; a mere resize leaves it unset, and the
    // texture is kept.
    m_pictureChanged = true;
    update();
    if (had != hasPicture())
        emit hasPictureChanged();
    if (oldSize != m_picture.size()) {
        emit pictureRectChanged();
        tellShownSize();
    }
}

qreal CameraPicture::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1;
}

void CameraPicture::tellShownSize()
{
    if (!m_reader)
        return;
    // From logical to device pixels, rounded up: a width of 301 at a ratio of 1.5 is 451.5 and is
    // told as 452.
    const QSizeF shown = pictureRect().size() * pixelRatio();
    const QSize pixels(qCeil(shown.width()), qCeil(shown.height()));
    if (pixels == m_toldSize)
        return;
    m_toldSize = pixels;
    m_reader->showAt(pixels);
}

void CameraPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        emit pictureRectChanged();
        tellShownSize();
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
    const bool changed = std::exchange(m_pictureChanged, false);
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        // This cast and the one below rely on the window keeping its graphics API while the node
        // lives.
        auto *node = static_cast<PaintedPictureNode *>(oldNode);
        if (!node)
            node = new PaintedPictureNode(window());
        // Smoothing costs the software renderer most of its frame; it is
        // spent where the picture is drawn smaller, where leaving pixels
        // out would lose detail, and not where it is drawn larger.
        node->setPicture(m_picture, rect, rect.width() * pixelRatio() < m_picture.width());
        return node;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its old texture when it gets a new one, and the last one with itself.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    // A node made anew after the rectangle was empty has no texture, even though no new picture
    // has come.
    if (changed || !node->texture())
        node->setTexture(window()->createTextureFromImage(m_picture));
    node->setRect(rect);
    return node;
}

} // namespace dalvo
