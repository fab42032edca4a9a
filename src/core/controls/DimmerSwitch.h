#pragma once

#include "controls/StatusControl.h"

#include <QString>

namespace dalvo {

// The control of a dimmer: a slider from 0 to 100 and its value. The device
// knows levels 0 to 99; the slider shows level + 1.
class DimmerSwitch final : public dalvo::StatusControl
{
    Q_OBJECT
    Q_PROPERTY(qreal sliderValue READ sliderValue NOTIFY sliderValueChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY valueTextChanged)
public:
    static constexpr qreal SliderMinimum = 0;
    static constexpr qreal SliderMaximum = 100;

    explicit DimmerSwitch(HouseAccess &hub, QObject *parent = nullptr);

    Kind controlKind() const override { return Kind::Dimmer; }

    qreal sliderValue() const { return m_sliderValue; }
    QString valueText() const { return m_valueText; }

    // The user takes the thumb and drags it; nothing is sent until it is
    // released.
    Q_INVOKABLE void pressSlider();
    Q_INVOKABLE void moveSlider(qreal value);
    // The thumb is let go: the device is set to the level the slider shows.
    Q_INVOKABLE void releaseSlider();
    // The finger turned out to scroll the screen: the slider goes back to
    // where it was pressed, and nothing is sent.
    Q_INVOKABLE void cancelSlider();

signals:
    void sliderValueChanged();
    void valueTextChanged();

private:
    void showStatus(const Device &record) override;
    void setSliderValue(qreal value);
    void setValueText(const QString &text);

    qreal m_sliderValue = SliderMinimum;
    QString m_valueText = QStringLiteral("0");
    qreal m_pressedSliderValue = SliderMinimum;
    QString m_pressedValueText = m_valueText;
};

} // namespace dalvo
