/*
 * Keeps the type scale in step with the application's font: measured at construction, then again
 * at each font change, signalling only when the result differs.
 */
#include "theme/Theme.h"

#include <QEvent>
#include <QGuiApplication>

namespace dalvo {

Theme::Theme(QObject *parent)
    : QObject(parent)
    , m_fontScale(scaleFor(QGuiApplication::font()))
{
    // A new application font is announced to the application object.
    qGuiApp->installEventFilter(this);
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationFontChange && watched == qGuiApp) {
        const qreal scale = scaleFor(QGuiApplication::font());
        if (scale != m_fontScale) {
            m_fontScale = scale;
            emit fontScaleChanged();
        }
    }
    // The event is only observed; returning true would keep it from the application.
    return false;
}

qreal Theme::scaleFor(const QFont &applicationFont)
{
    // pointSizeF() is -1 for a font sized in pixels, hence the second form: 18 pt gives 18 / 9 =
    // 2, 18 px gives 18 / 12 = 1.5.
    const qreal scale
        = applicationFont.pointSizeF() > 0 ? applicationFont.pointSizeF() / 9 : applicationFont.pixelSize() / 12.0;
    return scale > 0 ? scale : 1;
}

} // namespace dalvo
