#pragma once

#include "controls/StatusControl.h"

#include <QString>

namespace dalvo {

class Clock;

// A tile with the device's name and one toggle: what the switch, the
// open/close and the garage-door controls have in common.
class ToggleControl : public dalvo::StatusControl
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    // True while the state is unknown, for the first WaitingShownMs after the
    // control is made: the face shows that it waits while this holds, and
    // then keeps still, so that a device that never answers costs nothing.
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    // What the toggle says when on and when off.
    Q_PROPERTY(QString onLabel READ onLabel CONSTANT)
    Q_PROPERTY(QString offLabel READ offLabel CONSTANT)
public:
    static constexpr int WaitingShownMs = 5000;

    bool checked() const { return m_checked; }
    bool waiting() const { return !enabled() && !m_waitShown; }
    QString onLabel() const { return m_onLabel; }
    QString offLabel() const { return m_offLabel; }

    // A tap: the toggle moves at once and the device is asked for the other
    // state; the next status confirms or corrects the toggle.
    Q_INVOKABLE void toggle();

signals:
    void checkedChanged();
    void waitingChanged();

protected:
    ToggleControl(HouseAccess &hub, Clock &clock, const QString &onLabel, const QString &offLabel, QObject *parent);

private:
    // Whether the toggle shows on for this status of the device.
    virtual bool showsOn(qint32 status) const = 0;
    // Sends the command for a tap on a toggle that showed `wasOn`; false
    // when it was dropped.
    virtual bool requestOtherState(bool wasOn) = 0;
    // A status for this control's device has been shown.
    virtual void statusShown() { }

    // The demo house starts every toggle on.
    void startedInDemo() final { setChecked(true); }
    void showStatus(const Device &record) final;
    void setChecked(bool checked);

    const QString m_onLabel;
    const QString m_offLabel;
    bool m_checked = false;
    bool m_waitShown = false;
};

} // namespace dalvo
