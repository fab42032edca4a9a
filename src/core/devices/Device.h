#pragma once

#include <QString>

#include <memory>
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
    // The texts of a list's records, so that a large list's records stay
    // small: those many entries share (a location, a type, a group, a
    // controller) each held once, and those that mostly differ (a name, a
    // controller id) one after another in one text.
    struct ListTexts
    {
        std::vector<QString> shared;
        QString own;
    };
    // Places in `ListTexts::shared`.
    struct SharedPlaces
    {
        qint32 location = -1;
        qint32 deviceType = -1;
        qint32 groupName = -1;
        qint32 groupIdentification = -1;
        qint32 controller = -1;
    };
    // The record's name and, right after it, its controller id in
    // `ListTexts::own`.
    struct OwnTexts
    {
        qsizetype at = 0;
        qint32 nameSize = 0;
        qint32 controllerIdSize = 0;
    };

    // Text that is no number reads as 0 (off); a negative value leaves the
    // last status standing.
    void UpdateStatus(const QString &status);

    // A list's records carry no id of their own: the manager finds them by
    // it, and a large house holds one record a device.
    QString Identification() const { return {}; }
    QString Location() const { return sharedText(m_places.location); }
    QString DeviceType() const { return sharedText(m_places.deviceType); }
    QString Name() const { return ownText(m_own.at, m_own.nameSize); }
    QString GroupName() const { return sharedText(m_places.groupName); }
    QString GroupIdentification() const { return sharedText(m_places.groupIdentification); }
    QString Controller() const { return sharedText(m_places.controller); }
    QString ControllerIdentification() const { return ownText(m_own.at + m_own.nameSize, m_own.controllerIdSize); }
    // `texts` outlives the record.
    void setTexts(const ListTexts &texts, SharedPlaces places, OwnTexts own)
    {
        m_texts = &texts;
        m_places = places;
        m_own = own;
    }

    const std::shared_ptr<Thermostat> &DThermostat() const;
    void AssignThermostat(std::shared_ptr<Thermostat> thermostat);
    const std::shared_ptr<IrrigationController> &DIrrigationController() const;
    void AssignIrrigation(std::shared_ptr<IrrigationController> controller);

    qint32 m_status = 0;

private:
    QString sharedText(qint32 place) const { return m_texts ? m_texts->shared[size_t(place)] : QString(); }
    QString ownText(qsizetype at, qint32 size) const { return m_texts ? m_texts->own.sliced(at, size) : QString(); }

    SharedPlaces m_places;
    const ListTexts *m_texts = nullptr;
    OwnTexts m_own;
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
