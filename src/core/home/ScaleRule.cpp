/*
 * Picks a scale from bands of density and height and keeps it in m_scaleValue, which CheckForScale
 * then returns without choosing again. DoScale acts only on a hub higher than wide, and only while
 * m_didScale is unset, so a scale chosen by CheckForScale rules it out. Title taps change the
 * value but not that flag.
 */
#include "home/ScaleRule.h"

#include "log/Logger.h"

#include <algorithm>

namespace dalvo {

double ScaleRule::CheckForScale(QSizeF windowSize, double density, QSizeF screen)
{
    if (windowSize.isValid())
        Logger::MemLog(QStringLiteral("Window size %1 x %2").arg(windowSize.width()).arg(windowSize.height()));
    if (m_scaleValue != 0.0)
        return m_scaleValue;

    const double height = screen.height();
    Logger::MemLog(QStringLiteral("Density %1 height %2 width %3").arg(density).arg(height).arg(screen.width()));
    double scale = 0.0;
    if (density >= 320 || density <= 200) {
        if (height > 800)
            scale = 1.9;
    } else if (density >= 260) {
        if (height > 960)
            scale = 2.0;
    }
    // At density 160, a screen 700 wide and 1000 high keeps 1.9, as 700 / 1.9 is about 368. At 600
    // wide it would be about 316, so nothing is stored and the next call tries again.
    if (scale == 0.0 || screen.width() / scale < MinLayoutWidth)
        return 0.0;
    m_didScale = true;
    m_scaleValue = scale;
    return scale;
}

double ScaleRule::DoScale(double density, QSizeF hub)
{
    Logger::MemLog(QStringLiteral("DoScale()"));
    const double height = hub.height();
    if (m_didScale || height <= hub.width())
        return 0.0;

    // Set before the bands are tried: a hub that fits none of them is not tried again on later
    // resizes.
    m_didScale = true;
    double scale = 0.0;
    if (density < 200) {
        Logger::MemLog(QStringLiteral("DoScale density %1 below 200, height %2").arg(density).arg(height));
        if (height < 420)
            scale = 0.92;
    } else if (density > 200 && density <= 280) {
        Logger::MemLog(QStringLiteral("DoScale density %1 above 200 up to 280, height %2").arg(density).arg(height));
        if (height < 1100)
            scale = 0.92;
    } else if (density >= 320) {
        Logger::MemLog(QStringLiteral("DoScale density %1 of 320 or more, height %2").arg(density).arg(height));
        if (height < 420)
            scale = 0.92;
    } else {
        Logger::MemLog(QStringLiteral("DoScale density %1 keeps the scale").arg(density));
    }
    if (scale != 0.0)
        m_scaleValue = scale;
    return scale;
}

double ScaleRule::TitleTap()
{
    const double current = m_scaleValue != 0.0 ? m_scaleValue : 1.0;
    m_scaleValue = std::max(TapFloor, current - TapStep);
    return m_scaleValue;
}

} // namespace dalvo
