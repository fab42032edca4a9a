#include "camera/PaintedPictureNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>

namespace dalvo {

namespace {

// Qt's raster engine splits a fill of 96 device rows or more into tasks for
// its thread pool; for a camera picture the hand-overs and cold caches cost
// more CPU time than they save (twice the CPU per picture, measured). Bands
// below that size are drawn on the render thread alone.
constexpr int BandDeviceRows = 64;

} // namespace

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
    painter->setOpacity(inheritedOpacity());
    // An opaque picture replaces what lies under it: the raster engine then
    // writes its smoothed pixels without blending them in, a tenth of its time.
    if (inheritedOpacity() >= 1)
        painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    const QTransform transform = matrix()->toTransform();
    const QRect bounds = transform.mapRect(m_rect).toAlignedRect();
    const int bandRows = std::max(1, int(BandDeviceRows / painter->device()->devicePixelRatioF()));
    for (int top = bounds.top(); top <= bounds.bottom(); top += bandRows) {
        painter->save();
        painter->setClipRect(QRect(bounds.left(), top, bounds.width(), bandRows), Qt::IntersectClip);
        painter->setTransform(transform);
        painter->drawImage(m_rect, m_picture);
        painter->restore();
    }
}

} // namespace dalvo
