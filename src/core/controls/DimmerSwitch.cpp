/*
 * Maps device levels to slider positions and back, and carries one drag from press to release.
 * Moves change only what is shown; the release sends a single command. A cancel or a refused
 * command restores the position and text saved by the press, so pressSlider has to run first.
 */
#include "controls/DimmerSwitch.h"

#include "devices/Device.h"
#include "house/HouseAccess.h"
#include "log/Logger.h"

namespace dalvo {

namespace {

constexpr qint32 HighestLevel = 99;

} // namespace

DimmerSwitch::DimmerSwitch(HouseAccess &hub, QObject *parent)
    : StatusControl(hub, parent)
{
}

void DimmerSwitch::showStatus(const Device &record)
{
    const qint32 level = record.m_status;
    Logger::Log(QStringLiteral("Updateing Dimmer id = ") + deviceID() + QStringLiteral(" value = ")
                + QString::number(level));
    if (level == 0) {
        // Off: the thumb keeps the last level the light had.
        setValueText(QStringLiteral("0"));
    } else if (level > 0 && level <= HighestLevel) {
        // Level 1 shows as 2 and level 99 as 100. A level outside 0 to 99 matches neither branch
        // and changes nothing.
        setSliderValue(level + 1);
        setValueText(QString::number(level + 1));
    }
}

void DimmerSwitch::pressSlider()
{
    m_pressedSliderValue = m_sliderValue;
    m_pressedValueText = m_valueText;
}

void DimmerSwitch::moveSlider(qreal value)
{
    if (!enabled())
        return;
    setSliderValue(qBound(SliderMinimum, value, SliderMaximum));
    // Only the text is rounded: at 41.6 it reads 42 while the slider keeps its fraction.
    const QString shown = QString::number(qRound(m_sliderValue));
    setValueText(shown);
    Logger::Log(QStringLiteral("Change value in dimmer to ") + shown);
}

void DimmerSwitch::releaseSlider()
{
    if (!enabled())
        return;
    const int position = qRound(m_sliderValue);
    // Positions 0 and 1 both send level 0, and 100 sends 99.
    const int level = position == 0 ? 0 : position - 1;
    // A level that never left goes back to the one the device has.
    if (!hub().SetDimmerStatus(deviceID(), QString::number(level)))
        cancelSlider();
}

void DimmerSwitch::cancelSlider()
{
    setSliderValue(m_pressedSliderValue);
    setValueText(m_pressedValueText);
}

void DimmerSwitch::setSliderValue(qreal value)
{
    if (m_sliderValue == value)
        return;
    m_sliderValue = value;
    emit sliderValueChanged();
}

void DimmerSwitch::setValueText(const QString &text)
{
    if (m_valueText == text)
        return;
    m_valueText = text;
    emit valueTextChanged();
}

} // namespace dalvo
