#pragma once

#include "devices/Device.h"
#include "devices/PlaceIndex.h"

#include <QByteArrayView>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dalvo {

// Indexes one device list (XML, root "Devices", one "Device" element per
// device) for the screens. Everything is built by the constructor; afterwards
// only statuses, camera command answers and the order of a group's locations
// change. A list that cannot be read leaves the manager empty and refused.
class DeviceManager final
{
public:
    explicit DeviceManager(const QString &deviceListXml);
    // The same of the list's UTF-8.
    explicit DeviceManager(QByteArrayView deviceListXml);
    // GroupLocations hands out pointers into the indexes.
    Q_DISABLE_COPY_MOVE(DeviceManager)

    // Whether the text was refused as not a readable device list (logged
    // already), as distinct from a list that holds nothing.
    bool Refused() const { return m_refused; }
    // Group names in the order they first appear.
    QStringList GNames() const { return DeviceGNames; }
    // The integer reading of the group's type code; 0 for an unknown group.
    qint32 GroupIdType(const QString &groupName) const;
    // The stored list itself, so that the group tile can sort it in place.
    QStringList *GroupLocations(const QString &groupName);
    std::optional<QStringList> LocationDevices(const QString &location) const;
    std::optional<QStringList> LocationDevicesNames(const QString &location) const;
    // None when the list has no groups.
    std::optional<QStringList> GroupNames() const;

    std::optional<QString> DeviceItemName(qint32 id) const;
    // DeviceType::NoDefine for an unknown id.
    QString DeviceItemType(const QString &id) const;
    std::shared_ptr<Device> GetDevice(const QString &id) const;
    // Applies the status to the record and hands it out; an unknown id
    // changes nothing.
    std::shared_ptr<Device> DeviceSwitchStatusChange(const QString &id, const QString &status);

    QStringList LocationsNames() const { return DeviceLocations; }
    QStringList LightLocationsNames() const { return DeviceSwitchLocations; }
    QStringList OutletLocationsNames() const { return DeviceOuletsLocations; }
    QStringList ValveLocationsNames() const { return DeviceValvesLocations; }
    QStringList GarageDoorLocationsNames() const { return DeviceGarageDoorsLocations; }
    // Thermostat names.
    QStringList ThermostatLocations() const { return ThermostatIDs; }
    // The id text of the first thermostat with that name; "" when none.
    QString ThermostatId(const QString &thermostatName) const;
    QStringList SystemConfigurations() const { return SystemIDs; }
    // No entry kind lists irrigation locations; zones are found by controller.
    QStringList IrrigationLocations() const { return {}; }

    // Camera keys; none when the list has no camera.
    std::optional<QStringList> Webcams() const;
    // Only cameras of the list take answers.
    void SetWebcamsCommand(const QString &cameraKey, const QString &command, const QString &value);
    // "" for a command never answered: the camera does not offer it.
    QString GetWebcamsCommand(const QString &cameraKey, const QString &command) const;

private:
    // The next record of the list, in the blocks it shares.
    Device &newRecord();
    // The texts of a location's entries, in list order; none for a location
    // that lists no devices.
    template<typename Text> std::optional<QStringList> locationTexts(const QString &location, Text text) const;

    bool m_refused = false;
    // Every record in few blocks, the first made room for by one count of the
    // list, and the texts they share; GetDevice hands out pointers that share
    // both.
    struct Records
    {
        std::vector<std::vector<Device>> blocks;
        Device::SharedTexts texts;
    };
    std::shared_ptr<Records> m_records;
    // Each record by the integer reading of its id, sorted by that: lists
    // mostly give ids in order, so this is filled in list order and sorted
    // once only when they were not; of equal ids the later entry counts.
    std::vector<std::pair<qint32, Device *>> deviceIDManager;
    Device *record(qint32 id) const;
    // The non-system entries in list order: each one's record, the next entry
    // of its location and its id text as written, held in m_idTexts. The
    // location lists are read from these, so that a location holds no list.
    struct LocatedEntry
    {
        const Device *record;
        qsizetype idAt;
        qint32 idSize;
        qint32 next = -1;
    };
    std::vector<LocatedEntry> m_locatedEntries;
    QString m_idTexts;
    // Every location of the list in the order of first appearance: its name
    // (by its place in the records' shared texts), its first and last
    // entries in m_locatedEntries (none: the location lists no devices), and
    // while the list is indexed its kinds and the first group it is listed in
    // (by its place in DeviceGNames; the later ones, which most locations
    // have none of, are the indexing's own).
    struct LocationEntries
    {
        qint32 name;
        qint32 first = -1;
        qint32 last = -1;
        qint32 firstGroup = -1;
        quint8 kinds = 0;
    };
    std::vector<LocationEntries> m_locations;
    // Each location's place in m_locations, by its name.
    PlaceIndex deviceLocationManager;
    const QString &locationName(qint32 place) const;
    // The location of that name; none when the list has no such location.
    const LocationEntries *location(const QString &name) const;
    // Each group's place in DeviceGNames, and by that place its locations and
    // the id it takes from its first entry.
    QHash<QString, qint32> deviceGroupIndexes;
    QList<QStringList> deviceGroupLocations;
    QStringList deviceGroupIds;
    QStringList DeviceGNames;
    QStringList DeviceLocations;
    QStringList DeviceSwitchLocations;
    QStringList DeviceOuletsLocations;
    QStringList DeviceValvesLocations;
    QStringList DeviceGarageDoorsLocations;
    QStringList ThermostatIDs;
    QHash<QString, QString> ThermostatName2Id;
    QStringList SystemIDs;
    // Ordered so that Webcams answers the same way every run.
    QMap<QString, QHash<QString, QString>> WebcamCommands;
};

} // namespace dalvo
