#pragma once

#include <QImage>
#include <QRectF>
#include <QSGRenderNode>

class QQuickWindow;

namespace dalvo {

// A camera picture for Qt Quick's software renderer, painted straight from
// the decoded QImage: the renderer's own textures would copy every picture
// into a pixmap of its own first.
class PaintedPictureNode final : public QSGRenderNode
{
public:
    explicit PaintedPictureNode(QQuickWindow *window);

    // Takes a reference to the picture's pixels, never a copy.
    void setPicture(const QImage &picture, const QRectF &rect, bool smooth);

    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override;
    QRectF rect() const override { return m_rect; }

private:
    QQuickWindow *m_window;
    QImage m_picture;
    QRectF m_rect;
    bool m_smooth = true;
};

} // namespace dalvo
