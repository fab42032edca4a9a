#pragma once

#include <QObject>
#include <QSizeF>

namespace dalvo {

// The one scale every screen shares, chosen once from the screen's density
// and size, and lowered by title taps. Each operation returns the scale to
// give the screen on both axes, or 0 when the screen keeps its own.
// Not final: the UI registers default-constructible types by deriving from them.
class ScaleRule : public QObject
{
    Q_OBJECT

public:
    static constexpr double TapStep = 0.1;
    // Below half size the tiles' texts are too small to read.
    static constexpr double TapFloor = 0.5;
    // The narrowest layout the screens hold; a density rule's scale that
    // would leave less than this across the screen is not applied.
    static constexpr double MinLayoutWidth = 360;

    using QObject::QObject;

    // For a screen of size screen (layout units) on a display of density dpi;
    // an invalid windowSize is one not known yet.
    Q_INVOKABLE double CheckForScale(QSizeF windowSize, double density, QSizeF screen);
    // For the hub, on each of its resizes, before CheckForScale on it.
    Q_INVOKABLE double DoScale(double density, QSizeF hub);
    // The hub's new scale: its current one (ScaleValue, or 1 while none is
    // chosen) lowered by TapStep, not below TapFloor.
    Q_INVOKABLE double TitleTap();

    // 0 while none has been chosen.
    double ScaleValue() const { return m_scaleValue; }
    bool DidScale() const { return m_didScale; }

private:
    double m_scaleValue = 0.0;
    bool m_didScale = false;
};

} // namespace dalvo
