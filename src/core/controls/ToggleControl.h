#pragma once

#include "location/DeviceControl.h"

#include <QString>

namespace dalvo {

class MainView;

// A tile with the device's name and one toggle: what the switch, the
// open/close and the garage-door controls have in common.
class ToggleControl : public DeviceControl
{
    Q_OBJECT
    Q_PROPERTY(QString header READ header NOTIFY deviceChanged)
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    // What the toggle says when on and when off; empty for a plain switch.
    Q_PROPERTY(QString onLabel READ onLabel CONSTANT)
    Q_PROPERTY(QString offLabel READ offLabel CONSTANT)
public:
    void Init(const QString &deviceId) override;
    QString deviceID() const override { return m_deviceId; }
    QString deviceType() const override { return m_deviceType; }
    void UpdateNow(const QString &deviceId, const std::shared_ptr<Device> &record) override;

    QString header() const { return m_header; }
    bool checked() const { return m_checked; }
    bool enabled() const { return m_enabled; }
    QString onLabel() const { return m_onLabel; }
    QString offLabel() const { return m_offLabel; }

    // A tap: the toggle moves at once and the device is asked for the other
    // state; the next status confirms or corrects the toggle.
    Q_INVOKABLE void toggle();

signals:
    void checkedChanged();
    void enabledChanged();

protected:
    ToggleControl(MainView &hub, const QString &onLabel, const QString &offLabel, QObject *parent);

    MainView &hub() const { return m_hub; }

private:
    // Whether the toggle shows on for this status of the device.
    virtual bool showsOn(qint32 status) const = 0;
    // Sends the command for a tap on a toggle that showed `wasOn`.
    virtual void requestOtherState(bool wasOn) = 0;
    // A status for this control's device has been shown.
    virtual void statusShown() { }

    void setChecked(bool checked);
    void enable();

    MainView &m_hub;
    const QString m_onLabel;
    const QString m_offLabel;
    QString m_deviceId;
    QString m_deviceType;
    QString m_header;
    bool m_checked = false;
    bool m_enabled = false;
};

} // namespace dalvo
