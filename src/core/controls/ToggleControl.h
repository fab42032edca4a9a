#pragma once

#include "controls/StatusControl.h"

#include <QString>

namespace dalvo {

// A tile with the device's name and one toggle: what the switch, the
// open/close and the garage-door controls have in common.
class ToggleControl : public dalvo::StatusControl
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    // What the toggle says when on and when off.
    Q_PROPERTY(QString onLabel READ onLabel CONSTANT)
    Q_PROPERTY(QString offLabel READ offLabel CONSTANT)
public:
    bool checked() const { return m_checked; }
    QString onLabel() const { return m_onLabel; }
    QString offLabel() const { return m_offLabel; }

    // A tap: the toggle moves at once and the device is asked for the other
    // state; the next status confirms or corrects the toggle.
    Q_INVOKABLE void toggle();

signals:
    void checkedChanged();

protected:
    ToggleControl(HouseAccess &hub, const QString &onLabel, const QString &offLabel, QObject *parent);

private:
    // Whether the toggle shows on for this status of the device.
    virtual bool showsOn(qint32 status) const = 0;
    // Sends the command for a tap on a toggle that showed `wasOn`.
    virtual void requestOtherState(bool wasOn) = 0;
    // A status for this control's device has been shown.
    virtual void statusShown() { }

    // The demo house starts every toggle on.
    void startedInDemo() final { setChecked(true); }
    void showStatus(const Device &record) final;
    void setChecked(bool checked);

    const QString m_onLabel;
    const QString m_offLabel;
    bool m_checked = false;
};

} // namespace dalvo
