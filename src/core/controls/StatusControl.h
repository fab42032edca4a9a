#pragma once

#include "location/DeviceControl.h"

#include <QString>

namespace dalvo {

class HouseAccess;

// A control of a device that reports its state: it shows the device's name
// and stays disabled until the first status has come. The demo house never
// reports, so there it starts usable. The switch and dimmer families share it.
class StatusControl : public dalvo::DeviceControl
{
    Q_OBJECT
    Q_PROPERTY(QString header READ header NOTIFY deviceChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
public:
    void Init(const QString &deviceId) final;
    QString deviceID() const final { return m_deviceId; }
    QString deviceType() const final { return m_deviceType; }
    void UpdateNow(const QString &deviceId, const std::shared_ptr<Device> &record) final;

    QString header() const { return m_header; }
    bool enabled() const { return m_enabled; }
    bool takesInput() const final { return m_enabled; }

signals:
    void enabledChanged();

protected:
    StatusControl(HouseAccess &hub, QObject *parent);

    HouseAccess &hub() const { return m_hub; }

private:
    // The control starts usable in demo mode: what else it shows then.
    virtual void startedInDemo() { }
    // A status of this control's device, the control enabled.
    virtual void showStatus(const Device &record) = 0;

    void enable();

    HouseAccess &m_hub;
    QString m_deviceId;
    QString m_deviceType;
    QString m_header;
    bool m_enabled = false;
};

} // namespace dalvo
