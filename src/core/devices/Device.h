#pragma once

#include <QString>

#include <memory>
#include <utility>

namespace dalvo {

class Thermostat;
class IrrigationController;

// One entry of the device list. Status events carry records of this kind: the
// manager's own for switch-like statuses, fresh ones holding only a
// thermostat or irrigation status.
class Device final
{
public:
    // Text that is no number reads as 0 (off); a negative value leaves the
    // last status standing.
    void UpdateStatus(const QString &status);

    // A list's records carry no id of their own: the manager finds them by
    // it, and a large house holds one record a device.
    QString Identification() const { return {}; }
    QString Location() const { return m_location; }
    void setLocation(QString location) { m_location = std::move(location); }
    QString DeviceType() const { return m_deviceType; }
    void setDeviceType(QString deviceType) { m_deviceType = std::move(deviceType); }
    QString Name() const { return m_name; }
    void setName(QString name) { m_name = std::move(name); }
    QString GroupName() const { return m_groupName; }
    void setGroupName(QString groupName) { m_groupName = std::move(groupName); }
    QString GroupIdentification() const { return m_groupIdentification; }
    void setGroupIdentification(QString groupIdentification) { m_groupIdentification = std::move(groupIdentification); }
    QString Controller() const { return m_controller; }
    void setController(QString controller) { m_controller = std::move(controller); }
    QString ControllerIdentification() const { return m_controllerIdentification; }
    void setControllerIdentification(QString controllerIdentification)
    {
        m_controllerIdentification = std::move(controllerIdentification);
    }

    const std::shared_ptr<Thermostat> &DThermostat() const;
    void AssignThermostat(std::shared_ptr<Thermostat> thermostat);
    const std::shared_ptr<IrrigationController> &DIrrigationController() const;
    void AssignIrrigation(std::shared_ptr<IrrigationController> controller);

    qint32 m_status = 0;

private:
    QString m_location;
    QString m_deviceType;
    QString m_name;
    QString m_groupName;
    QString m_groupIdentification;
    QString m_controller;
    QString m_controllerIdentification;
    // Only a status event's record holds these: kept apart, so that each
    // record of a large list is a pointer, not two shared ones, bigger.
    struct Statuses
    {
        std::shared_ptr<Thermostat> thermostat;
        std::shared_ptr<IrrigationController> irrigationController;
    };
    Statuses &statuses();
    std::unique_ptr<Statuses> m_statuses;
};

} // namespace dalvo
