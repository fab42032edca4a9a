#include "controls/DimmerSwitch.h"

#include "hub/MainView.h"
#include "log/Logger.h"
#include "protocol/DeviceType.h"
#include "text/TextNumber.h"

namespace dalvo {

namespace {

constexpr qint32 HighestLevel = 99;

} // namespace

DimmerSwitch::DimmerSwitch(MainView &hub, QObject *parent)
    : DeviceControl(parent)
    , m_hub(hub)
{
}

void DimmerSwitch::Init(const QString &deviceId)
{
    const DeviceManager *devices = m_hub.DManager();
    m_deviceId = deviceId;
    m_deviceType = devices ? devices->DeviceItemType(deviceId) : DeviceType::NoDefine;
    m_header = devices ? devices->DeviceItemName(TextNumber::toInt32(deviceId)).value_or(QString()) : QString();
    emit deviceChanged();
    // The slider stays disabled until the dimmer has told its level. The demo
    // house never does, so there it starts usable.
    if (m_hub.IsDemoMode())
        enable();
}

void DimmerSwitch::UpdateNow(const QString &deviceId, const std::shared_ptr<Device> &record)
{
    // A status for a device missing from the list comes without a record.
    if (deviceId != m_deviceId || !record)
        return;
    enable();
    const qint32 level = record->m_status;
    Logger::Log(QStringLiteral("Updateing Dimmer id = ") + deviceId + QStringLiteral(" value = ")
                + QString::number(level));
    if (level == 0) {
        // Off: the thumb keeps the last level the light had.
        setValueText(QStringLiteral("0"));
    } else if (level > 0 && level <= HighestLevel) {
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
    if (!m_enabled)
        return;
    setSliderValue(qBound(SliderMinimum, value, SliderMaximum));
    const QString shown = QString::number(qRound(m_sliderValue));
    setValueText(shown);
    Logger::Log(QStringLiteral("Change value in dimmer to ") + shown);
}

void DimmerSwitch::releaseSlider()
{
    if (!m_enabled)
        return;
    const int position = qRound(m_sliderValue);
    const int level = position == 0 ? 0 : position - 1;
    m_hub.SetDimmerStatus(m_deviceId, QString::number(level));
}

void DimmerSwitch::cancelSlider()
{
    setSliderValue(m_pressedSliderValue);
    setValueText(m_pressedValueText);
}

void DimmerSwitch::enable()
{
    if (m_enabled)
        return;
    m_enabled = true;
    emit enabledChanged();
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
