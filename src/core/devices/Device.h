#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace dalvo {

class Thermostat;
class IrrigationController;

// One entry of the device list. Status events carry records of this kind: the
// manager's own for switch-like statuses, fresh ones holding only a
// thermostat or irrigation status.
class Device final
{
public:
    // Texts that many entries of a list share (a location, a type, a group, a
    // controller), each held once by the list and by place in a record, so
    // that a large list's records stay small.
    using SharedTexts = std::vector<QString>;
    struct SharedPlaces
    {
        qint32 location = -1;
        qint32 deviceType = -1;
        qint32 groupName = -1;
        qint32 groupIdentification = -1;
        qint32 controller = -1;
    };

    // Text that is no number reads as 0 (off); a negative value leaves the
    // last status standing.
    void UpdateStatus(const QString &status);

    // A list's records carry no id of their own: the manager finds them by
    // it, and a large house holds one record a device.
    QString Identification() const { return {}; }
    QString Location() const { return sharedText(m_places.location); }
    QString DeviceType() const { return sharedText(m_places.deviceType); }
    QString Name() const { return m_name; }
    void setName(QString name) { m_name = std::move(name); }
    QString GroupName() const { return sharedText(m_places.groupName); }
    QString GroupIdentification() const { return sharedText(m_places.groupIdentification); }
    QString Controller() const { return sharedText(m_places.controller); }
    QString ControllerIdentification() const { return m_controllerIdentification; }
    void setControllerIdentification(QString controllerIdentification)
    {
        m_controllerIdentification = std::move(controllerIdentification);
    }
    // `texts` outlives the record.
    void setSharedTexts(const SharedTexts &texts, SharedPlaces places)
    {
        m_sharedTexts = &texts;
        m_places = places;
    }

    const std::shared_ptr<Thermostat> &DThermostat() const;
    void AssignThermostat(std::shared_ptr<Thermostat> thermostat);
    const std::shared_ptr<IrrigationController> &DIrrigationController() const;
    void AssignIrrigation(std::shared_ptr<IrrigationController> controller);

    qint32 m_status = 0;

private:
    QString sharedText(qint32 place) const { return m_sharedTexts ? (*m_sharedTexts)[size_t(place)] : QString(); }

    SharedPlaces m_places;
    const SharedTexts *m_sharedTexts = nullptr;
    // Names and controller ids mostly differ from entry to entry.
    QString m_name;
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
