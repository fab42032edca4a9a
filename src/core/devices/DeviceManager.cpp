#include "devices/DeviceManager.h"

#include "devices/DeviceListReader.h"
#include "protocol/DeviceType.h"
#include "text/CodeUnitOrder.h"
#include "text/TextNumber.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace dalvo {

namespace {

bool isOneOf(const QString &type, std::initializer_list<QStringView> codes)
{
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

// Codes 9, 107 and 109 have no name in DeviceType.
bool isLightType(const QString &type)
{
    return isOneOf(type,
                   {DeviceType::SwitchZPoll, DeviceType::DimmerZPoll, DeviceType::SwitchZReal, DeviceType::DimmerZReal,
                    DeviceType::OutletZReal, DeviceType::DigitalDimmerZReal, u"9"});
}

bool isOutletType(const QString &type)
{
    return isOneOf(type, {DeviceType::OutletZPoll, DeviceType::OutletZReal});
}

bool isThermostatType(const QString &type)
{
    return isOneOf(type,
                   {DeviceType::ThermostatRadio, DeviceType::ThermostatType3, DeviceType::ThermostatType4,
                    DeviceType::ThermostatType5, u"107", u"109"});
}

bool isCameraType(const QString &type)
{
    return isOneOf(type, {DeviceType::MJPEGWebCam, DeviceType::BasicWebCam});
}

} // namespace

DeviceManager::DeviceManager(const QString &deviceListXml)
    : DeviceManager(QByteArrayView(deviceListXml.toUtf8()))
{
}

DeviceManager::DeviceManager(QByteArrayView deviceListXml)
{
    // The kind lists a location belongs to; every kind list is part of the
    // list of all locations, so one sort at the end orders them all.
    enum Kind : quint8 { Light = 1, Outlet = 2, Valve = 4, GarageDoor = 8 };
    QSet<QString> systemIds;
    // One record an entry: made room for once.
    deviceIDManager.reserve(deviceListXml.count("<Device>"));

    // Each entry is indexed as it is read, so that no list of them is held.
    m_refused = !DeviceListReader::Read(deviceListXml, [&](const DeviceListEntry &entry) {
        // The location's text is kept once, as the key of its index.
        auto seenAt = deviceLocationManager.find(entry.location);
        if (seenAt == deviceLocationManager.end())
            seenAt = deviceLocationManager.insert(entry.location, {});
        LocationEntries &seen = *seenAt;
        auto device = std::make_shared<Device>();
        device->setLocation(seenAt.key());
        device->setDeviceType(entry.type);
        device->setName(entry.name);
        device->setController(entry.controller);
        device->setControllerIdentification(entry.controllerId);
        device->setGroupName(entry.groupName);
        device->setGroupIdentification(entry.groupId);
        deviceIDManager.insert(TextNumber::toInt32(entry.id), device);

        if (TextNumber::toInt32(entry.type) != 0) {
            seen.ids.append(entry.id);
            seen.names.append(entry.name);
            // A group takes the id of its first entry.
            if (!deviceGroupIDManager.contains(entry.groupName)) {
                deviceGroupIDManager.insert(entry.groupName, entry.groupId);
                DeviceGNames.append(entry.groupName);
            }
            if (!seen.groups.contains(entry.groupName)) {
                seen.groups.append(entry.groupName);
                deviceGroupManager[entry.groupName].append(entry.location);
            }
        }
        if (isThermostatType(entry.type) && !ThermostatName2Id.contains(entry.name)) {
            ThermostatIDs.append(entry.name);
            ThermostatName2Id.insert(entry.name, entry.id);
        }
        if (entry.type == DeviceType::Heartbeat && !systemIds.contains(entry.id)) {
            systemIds.insert(entry.id);
            SystemIDs.append(entry.id);
        }
        if (isCameraType(entry.type))
            WebcamCommands.insert(entry.controller, {});

        quint8 &kinds = seen.kinds;
        if (isLightType(entry.type))
            kinds |= Light;
        if (isOutletType(entry.type))
            kinds |= Outlet;
        if (entry.type == DeviceType::OpenCloseSwitch)
            kinds |= Valve;
        if (entry.type == DeviceType::GarageDoorSwitch)
            kinds |= GarageDoor;
    });
    if (m_refused) {
        // A list malformed halfway leaves nothing of what was read before.
        deviceIDManager.clear();
        deviceLocationManager.clear();
        deviceGroupManager.clear();
        deviceGroupIDManager.clear();
        DeviceGNames.clear();
        ThermostatIDs.clear();
        ThermostatName2Id.clear();
        SystemIDs.clear();
        WebcamCommands.clear();
        return;
    }

    DeviceLocations = deviceLocationManager.keys();
    sortByCodeUnit(DeviceLocations);
    for (const QString &location : std::as_const(DeviceLocations)) {
        LocationEntries &seen = deviceLocationManager[location];
        // The groups were the walk's alone.
        seen.groups = QStringList();
        const quint8 kinds = seen.kinds;
        if (kinds & Light)
            DeviceSwitchLocations.append(location);
        if (kinds & Outlet)
            DeviceOuletsLocations.append(location);
        if (kinds & Valve)
            DeviceValvesLocations.append(location);
        if (kinds & GarageDoor)
            DeviceGarageDoorsLocations.append(location);
    }
}

qint32 DeviceManager::GroupIdType(const QString &groupName) const
{
    return TextNumber::toInt32(deviceGroupIDManager.value(groupName));
}

QStringList *DeviceManager::GroupLocations(const QString &groupName)
{
    const auto group = deviceGroupManager.find(groupName);
    return group == deviceGroupManager.end() ? nullptr : &*group;
}

std::optional<QStringList> DeviceManager::LocationDevices(const QString &location) const
{
    const auto devices = deviceLocationManager.constFind(location);
    if (devices == deviceLocationManager.constEnd() || devices->ids.isEmpty())
        return std::nullopt;
    return devices->ids;
}

std::optional<QStringList> DeviceManager::LocationDevicesNames(const QString &location) const
{
    const auto names = deviceLocationManager.constFind(location);
    if (names == deviceLocationManager.constEnd() || names->ids.isEmpty())
        return std::nullopt;
    return names->names;
}

std::optional<QStringList> DeviceManager::GroupNames() const
{
    if (DeviceGNames.isEmpty())
        return std::nullopt;
    return DeviceGNames;
}

std::optional<QString> DeviceManager::DeviceItemName(qint32 id) const
{
    const auto device = deviceIDManager.constFind(id);
    if (device == deviceIDManager.constEnd())
        return std::nullopt;
    return (*device)->Name();
}

QString DeviceManager::DeviceItemType(const QString &id) const
{
    const std::shared_ptr<Device> device = GetDevice(id);
    return device ? device->DeviceType() : DeviceType::NoDefine;
}

std::shared_ptr<Device> DeviceManager::GetDevice(const QString &id) const
{
    return deviceIDManager.value(TextNumber::toInt32(id));
}

std::shared_ptr<Device> DeviceManager::DeviceSwitchStatusChange(const QString &id, const QString &status)
{
    std::shared_ptr<Device> device = GetDevice(id);
    if (device)
        device->UpdateStatus(status);
    return device;
}

QString DeviceManager::ThermostatId(const QString &thermostatName) const
{
    return ThermostatName2Id.value(thermostatName);
}

std::optional<QStringList> DeviceManager::Webcams() const
{
    if (WebcamCommands.isEmpty())
        return std::nullopt;
    return WebcamCommands.keys();
}

void DeviceManager::SetWebcamsCommand(const QString &cameraKey, const QString &command, const QString &value)
{
    const auto commands = WebcamCommands.find(cameraKey);
    if (commands != WebcamCommands.end())
        commands->insert(command, value);
}

QString DeviceManager::GetWebcamsCommand(const QString &cameraKey, const QString &command) const
{
    return WebcamCommands.value(cameraKey).value(command);
}

} // namespace dalvo
