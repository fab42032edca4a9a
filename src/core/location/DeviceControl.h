#pragma once

#include "devices/Device.h"
#include "house/StatusFreshness.h"

#include <QObject>
#include <QString>

#include <memory>

namespace dalvo {

// What the location view asks of every control it shows.
class DeviceControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString deviceID READ deviceID NOTIFY deviceChanged)
    Q_PROPERTY(QString deviceType READ deviceType NOTIFY deviceChanged)
    // Which control face the UI draws for it.
    Q_PROPERTY(dalvo::DeviceControl::Kind controlKind READ controlKind CONSTANT)
    // What the control shows of its device's last status may be out of date:
    // the link went down after it came, and no status has come since.
    Q_PROPERTY(bool stale READ stale NOTIFY staleChanged)
public:
    enum class Kind { Switch, Dimmer, OpenClose, GarageDoor, Event, Irrigation, Camera };
    Q_ENUM(Kind)

    using QObject::QObject;

    // Binds the control to its device, once, before it is shown.
    virtual void Init(const QString &deviceId) = 0;
    virtual QString deviceID() const = 0;
    virtual QString deviceType() const = 0;
    virtual Kind controlKind() const = 0;
    // A status broadcast; a control ignores those of other devices, and the
    // view only hands it its own device's (the irrigation panel hears all).
    virtual void UpdateNow(const QString &deviceId, const std::shared_ptr<Device> &record) = 0;
    // True when the device's status should be requested again now; a control
    // that answers true has restarted its own wait.
    virtual bool RefreshNeeded() { return false; }
    virtual void Stop() { }
    // Whether a person can act on it now: not while it waits for its
    // device's first status.
    virtual bool takesInput() const { return true; }
    // Camera tiles show their next picture.
    virtual void UpdateImage() { }

    bool stale() const { return m_freshness.stale(); }
    // The link went down.
    void linkLost()
    {
        if (m_freshness.linkLost())
            emit staleChanged();
    }

signals:
    void deviceChanged();
    void staleChanged();

protected:
    // A status of this control's device is shown.
    void statusTaken()
    {
        if (m_freshness.statusShown())
            emit staleChanged();
    }

private:
    StatusFreshness m_freshness;
};

} // namespace dalvo
