/*
 * Paints a camera image with the QPainter of Qt Quick's software renderer. setPicture() stores
 * what to draw, and render() takes over the scene graph's clip, transform and opacity before
 * drawing it.
 */
#include "camera/PaintedPictureNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace dalvo {

PaintedPictureNode::PaintedPictureNode(QQuickWindow *window)
    : m_window(window)
{
}

void PaintedPictureNode::setPicture(const QImage &picture, const QRectF &rect, bool smooth)
{
    m_picture = picture;
    m_rect = rect;
    m_smooth = smooth;
    // Without the mark the scene graph would not know that the node has to be painted again.
    markDirty(DirtyMaterial);
}

// The bounded flag promises that render() stays inside rect(), and both use m_rect.
QSGRenderNode::RenderingFlags PaintedPictureNode::flags() const
{
    // A camera picture has no transparent pixels.
    return BoundedRectRendering | OpaqueRendering;
}

void PaintedPictureNode::render(const RenderState *state)
{
    auto *painter = static_cast<QPainter *>(
        m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    // The clip is in window coordinates: it goes before the item's transform.
    if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    painter->drawImage(m_rect, m_picture);
}

} // namespace dalvo
