#include "devices/DeviceManager.h"

#include "devices/DeviceListReader.h"
#include "protocol/DeviceType.h"
#include "text/CodeUnitOrder.h"
#include "text/TextNumber.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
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

// What an entry's type makes of it: the first four are the kind lists of
// its location.
enum Kind : quint8 {
    Light = 1,
    Outlet = 2,
    Valve = 4,
    GarageDoor = 8,
    LocationKinds = 15,
    ThermostatKind = 16,
    CameraKind = 32,
    HeartbeatKind = 64
};

quint8 kindsOf(const QString &type)
{
    return (isLightType(type) ? Light : 0) | (isOutletType(type) ? Outlet : 0)
        | (type == DeviceType::OpenCloseSwitch ? Valve : 0) | (type == DeviceType::GarageDoorSwitch ? GarageDoor : 0)
        | (isThermostatType(type) ? ThermostatKind : 0) | (isCameraType(type) ? CameraKind : 0)
        | (type == DeviceType::Heartbeat ? HeartbeatKind : 0);
}

// How often `part` occurs in `text`, without overlap: memmem finds a short
// part faster than Qt's matcher.
qsizetype occurrences(QByteArrayView text, QByteArrayView part)
{
    qsizetype count = 0;
    const char *at = text.data();
    const char *const end = at + text.size();
    while ((at = static_cast<const char *>(memmem(at, size_t(end - at), part.data(), size_t(part.size()))))) {
        ++count;
        at += part.size();
    }
    return count;
}

// Whether two texts are the very same string, not only equal: the reader
// hands out the same string for a value the entry before had too.
bool sameString(QStringView a, QStringView b)
{
    return a.data() == b.data() && a.size() == b.size();
}

// Lists give the same type entry after entry, so a type is worked out again
// only when it changes.
class TypeOfEntries final
{
public:
    void see(const QString &type)
    {
        if (sameString(type, m_type))
            return;
        m_type = type;
        m_code = TextNumber::toInt32(type);
        m_kinds = kindsOf(type);
    }
    qint32 code() const { return m_code; }
    quint8 kinds() const { return m_kinds; }

private:
    QString m_type;
    qint32 m_code = 0;
    quint8 m_kinds = kindsOf(QString());
};

// How many code units `text` shares with `first` from the start, at most
// `most`.
qsizetype sharedLength(QStringView first, QStringView text, qsizetype most)
{
    qsizetype same = 0;
    while (same < most && same < text.size() && text[same] == first[same])
        ++same;
    return same;
}

// The order of the texts by code unit, as sortByCodeUnit sorts: first by a
// key of the eight code units past the `shared` ones that start them all,
// held beside the text's place, so that most comparisons are of two numbers
// in one compact array. No text of a list holds code unit 0, so the 0 that
// pads a short text orders it before its longer kin.
template<typename TextAt> std::vector<size_t> codeUnitOrder(size_t count, qsizetype shared, TextAt textAt)
{
    struct Keyed
    {
        quint64 high;
        quint64 low;
        size_t at;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(count);
    for (size_t at = 0; at < count; ++at) {
        const QString &text = textAt(at);
        const auto units = [&text](qsizetype from) {
            quint64 key = 0;
            for (qsizetype unit = from; unit < from + 4; ++unit)
                key = (key << 16) | (unit < text.size() ? text[unit].unicode() : 0);
            return key;
        };
        keyed.push_back({units(shared), units(shared + 4), at});
    }
    // Merging takes runs already in order as they come, and never degrades.
    std::stable_sort(keyed.begin(), keyed.end(), [&textAt](const Keyed &a, const Keyed &b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return textAt(a.at) < textAt(b.at);
    });
    std::vector<size_t> order;
    order.reserve(count);
    for (const Keyed &text : keyed)
        order.push_back(text.at);
    return order;
}

// The place of an entry's text among the shared texts. Lists give the same
// text entry after entry, and the reader then hands out the same string: a
// text is added only when it is another string than the one before, which
// the shared texts keep alive.
class SharedText final
{
public:
    qint32 place(Device::SharedTexts &texts, const QString &text)
    {
        if (m_place < 0 || !sameString(text, m_last)) {
            m_last = text;
            m_place = qint32(texts.size());
            texts.push_back(text);
        }
        return m_place;
    }

private:
    // Kept alive by the shared texts.
    QStringView m_last;
    qint32 m_place = -1;
};

} // namespace

DeviceManager::DeviceManager(const QString &deviceListXml)
    : DeviceManager(QByteArrayView(deviceListXml.toUtf8()))
{
}

DeviceManager::DeviceManager(QByteArrayView deviceListXml)
    : m_records(std::make_shared<Records>())
{
    QSet<QString> systemIds;
    TypeOfEntries types;
    Device::SharedTexts &texts = m_records->texts;
    SharedText deviceType;
    SharedText groupName;
    SharedText groupIdentification;
    SharedText controller;
    qint32 lastLocation = -1;
    struct
    {
        qint32 text = -1;
        qint32 group = -1;
    } lastGroup;
    // The groups after its first that a location is listed in, by its place.
    QHash<qint32, QList<qint32>> laterGroups;
    // Lists the location in the group; false when it was already.
    const auto join = [&](qint32 location, qint32 group) {
        LocationEntries &seen = m_locations[size_t(location)];
        if (seen.firstGroup == group)
            return false;
        if (seen.firstGroup < 0) {
            seen.firstGroup = group;
            return true;
        }
        QList<qint32> &later = laterGroups[location];
        if (later.contains(group))
            return false;
        later.append(group);
        return true;
    };
    const auto nameAt = std::bind_front(&DeviceManager::locationName, this);
    // One record an entry: made room for once.
    const qsizetype entries = occurrences(deviceListXml, "<Device>");
    m_records->blocks.emplace_back().reserve(size_t(entries));
    m_locatedEntries.reserve(size_t(entries));
    deviceIDManager.reserve(size_t(entries));
    // Never more locations than entries; a large house's rooms are mostly
    // each their own.
    deviceLocationManager.reserve(entries);
    m_locations.reserve(size_t(entries));

    // The length of the prefix all locations share.
    qsizetype locationsShare = 0;
    // What of an entry waits for its location's place.
    struct Placing
    {
        Device *device;
        Device::SharedPlaces places;
        qint32 group;
        // Its place in m_locatedEntries when it has one.
        qint32 located;
        quint8 kinds;
    };
    const auto place = [&](const Placing &entry) {
        LocationEntries &seen = m_locations[size_t(lastLocation)];
        if (entry.group >= 0) {
            if (seen.last < 0)
                seen.first = entry.located;
            else
                m_locatedEntries[size_t(seen.last)].next = entry.located;
            seen.last = entry.located;
            if (join(lastLocation, entry.group))
                deviceGroupLocations[entry.group].append(locationName(lastLocation));
        }
        // Every kind list is part of the list of all locations, so one sort
        // at the end orders them all.
        seen.kinds |= entry.kinds & LocationKinds;
        Device::SharedPlaces places = entry.places;
        places.location = seen.name;
        entry.device->setSharedTexts(texts, places);
    };
    // A location's text is kept once, with the location. Lists give the same
    // location entry after entry, and the reader then hands out the same
    // text; another one is looked up in a large table whose slots mostly miss
    // the cache, so its slot is fetched while the next entry is read, the
    // entry waiting here with its text.
    std::optional<Placing> waiting;
    QString waitingLocation;
    PlaceIndex::Key waitingKey;
    const auto placeWaiting = [&] {
        if (!waiting)
            return;
        lastLocation = deviceLocationManager.findOrAdd(waitingKey, qint32(m_locations.size()), nameAt);
        if (size_t(lastLocation) == m_locations.size()) {
            m_locations.emplace_back().name = qint32(texts.size());
            texts.push_back(std::move(waitingLocation));
            // Worked out while the text is at hand, for the sort at the end.
            const QString &name = texts.back();
            locationsShare
                = m_locations.size() == 1 ? name.size() : sharedLength(locationName(0), name, locationsShare);
        }
        waitingLocation = QString();
        place(*std::exchange(waiting, std::nullopt));
    };

    // Each entry is indexed as it is read, so that no list of them is held.
    m_refused = !DeviceListReader::Read(deviceListXml, [&](const DeviceListEntry &entry) {
        types.see(entry.type);
        const quint8 kinds = types.kinds();
        Device &device = newRecord();
        const qint32 groupText = groupName.place(texts, entry.groupName);
        qint32 group = -1;
        if (types.code() != 0) {
            // A group is looked up only when its text is not the one looked
            // up last; it takes the id of its first entry.
            if (groupText != lastGroup.text) {
                auto found = deviceGroupIndexes.constFind(entry.groupName);
                if (found == deviceGroupIndexes.constEnd()) {
                    found = deviceGroupIndexes.insert(entry.groupName, qint32(DeviceGNames.size()));
                    DeviceGNames.append(entry.groupName);
                    deviceGroupIds.append(entry.groupId);
                    deviceGroupLocations.append(QStringList());
                }
                lastGroup = {groupText, *found};
            }
            group = lastGroup.group;
        }
        if ((kinds & ThermostatKind) && !ThermostatName2Id.contains(entry.name)) {
            ThermostatIDs.append(entry.name);
            ThermostatName2Id.insert(entry.name, entry.id);
        }
        if ((kinds & HeartbeatKind) && !systemIds.contains(entry.id)) {
            systemIds.insert(entry.id);
            SystemIDs.append(entry.id);
        }
        if (kinds & CameraKind)
            WebcamCommands.insert(entry.controller, {});
        device.setName(entry.name);
        device.setControllerIdentification(entry.controllerId);
        deviceIDManager.emplace_back(TextNumber::toInt32(entry.id), &device);
        const Placing placing {&device,
                               {-1, deviceType.place(texts, entry.type), groupText,
                                groupIdentification.place(texts, entry.groupId),
                                controller.place(texts, entry.controller)},
                               group,
                               qint32(m_locatedEntries.size()),
                               kinds};
        if (group >= 0) {
            m_locatedEntries.push_back({&device, m_idTexts.size(), qint32(entry.id.size())});
            m_idTexts += entry.id;
        }

        const bool sameLocation = waiting
            ? sameString(waitingLocation, entry.location)
            : !m_locations.empty() && sameString(locationName(lastLocation), entry.location);
        placeWaiting();
        if (sameLocation) {
            place(placing);
        } else {
            waiting = placing;
            waitingLocation = entry.location;
            waitingKey = deviceLocationManager.key(waitingLocation);
        }
    });
    if (m_refused) {
        // A list malformed halfway leaves nothing of what was read before.
        m_records = std::make_shared<Records>();
        deviceIDManager = {};
        m_locatedEntries = {};
        m_idTexts = QString();
        deviceLocationManager.clear();
        m_locations = {};
        deviceGroupIndexes.clear();
        deviceGroupLocations.clear();
        deviceGroupIds.clear();
        DeviceGNames.clear();
        ThermostatIDs.clear();
        ThermostatName2Id.clear();
        SystemIDs.clear();
        WebcamCommands.clear();
        return;
    }
    placeWaiting();

    const auto byId = [](const auto &a, const auto &b) { return a.first < b.first; };
    if (!std::is_sorted(deviceIDManager.begin(), deviceIDManager.end(), byId))
        std::stable_sort(deviceIDManager.begin(), deviceIDManager.end(), byId);
    // Of a run of equal ids the last stays, as the later entry replaces the
    // earlier.
    const auto laterFirst = std::unique(deviceIDManager.rbegin(), deviceIDManager.rend(),
                                        [](const auto &a, const auto &b) { return a.first == b.first; });
    deviceIDManager.erase(deviceIDManager.begin(), laterFirst.base());

    DeviceLocations.reserve(qsizetype(m_locations.size()));
    // The kind lists too: grown entry by entry, each would end up to twice
    // its size in a large house. A kind that every location has shares the
    // list of all locations.
    const std::array<QStringList *, 4> kindLists {&DeviceSwitchLocations, &DeviceOuletsLocations,
                                                  &DeviceValvesLocations, &DeviceGarageDoorsLocations};
    std::array<qsizetype, kindLists.size()> kindCounts {};
    for (const LocationEntries &location : m_locations) {
        for (size_t kind = 0; kind < kindCounts.size(); ++kind)
            kindCounts[kind] += (location.kinds >> kind) & 1;
    }
    quint8 kindsListed = 0;
    for (size_t kind = 0; kind < kindLists.size(); ++kind) {
        if (size_t(kindCounts[kind]) < m_locations.size()) {
            kindsListed |= quint8(1U << kind);
            kindLists[kind]->reserve(kindCounts[kind]);
        }
    }
    for (const size_t at : codeUnitOrder(m_locations.size(), locationsShare,
                                         [this](size_t at) -> const QString & { return locationName(qint32(at)); })) {
        const QString &name = locationName(qint32(at));
        DeviceLocations.append(name);
        const quint8 kinds = m_locations[at].kinds & kindsListed;
        for (size_t kind = 0; kind < kindLists.size(); ++kind) {
            if (kinds & (1U << kind))
                kindLists[kind]->append(name);
        }
    }
    for (size_t kind = 0; kind < kindLists.size(); ++kind) {
        if (!(kindsListed & (1U << kind)))
            *kindLists[kind] = DeviceLocations;
    }
}

Device &DeviceManager::newRecord()
{
    // Entries the count missed (a start tag with spaces) go into blocks of
    // their own, so that no record ever moves.
    constexpr size_t MoreRecords = 64;
    std::vector<Device> *block = &m_records->blocks.back();
    if (block->size() == block->capacity()) {
        block = &m_records->blocks.emplace_back();
        block->reserve(MoreRecords);
    }
    return block->emplace_back();
}

qint32 DeviceManager::GroupIdType(const QString &groupName) const
{
    const auto group = deviceGroupIndexes.constFind(groupName);
    return group == deviceGroupIndexes.constEnd() ? 0 : TextNumber::toInt32(deviceGroupIds.at(*group));
}

QStringList *DeviceManager::GroupLocations(const QString &groupName)
{
    const auto group = deviceGroupIndexes.constFind(groupName);
    return group == deviceGroupIndexes.constEnd() ? nullptr : &deviceGroupLocations[*group];
}

const QString &DeviceManager::locationName(qint32 place) const
{
    return m_records->texts[size_t(m_locations[size_t(place)].name)];
}

const DeviceManager::LocationEntries *DeviceManager::location(const QString &name) const
{
    const qint32 place = deviceLocationManager.find(name, std::bind_front(&DeviceManager::locationName, this));
    return place < 0 ? nullptr : &m_locations[size_t(place)];
}

template<typename Text>
std::optional<QStringList> DeviceManager::locationTexts(const QString &location, Text text) const
{
    const LocationEntries *const seen = this->location(location);
    if (!seen || seen->first < 0)
        return std::nullopt;
    QStringList texts;
    for (qint32 at = seen->first; at >= 0; at = m_locatedEntries[size_t(at)].next)
        texts.append(text(m_locatedEntries[size_t(at)]));
    return texts;
}

std::optional<QStringList> DeviceManager::LocationDevices(const QString &location) const
{
    return locationTexts(location, [this](const LocatedEntry &entry) {
        return entry.idSize == 0 ? QString() : m_idTexts.sliced(entry.idAt, entry.idSize);
    });
}

std::optional<QStringList> DeviceManager::LocationDevicesNames(const QString &location) const
{
    return locationTexts(location, [](const LocatedEntry &entry) { return entry.record->Name(); });
}

std::optional<QStringList> DeviceManager::GroupNames() const
{
    if (DeviceGNames.isEmpty())
        return std::nullopt;
    return DeviceGNames;
}

Device *DeviceManager::record(qint32 id) const
{
    const auto found = std::lower_bound(deviceIDManager.begin(), deviceIDManager.end(), id,
                                        [](const auto &entry, qint32 wanted) { return entry.first < wanted; });
    return found != deviceIDManager.end() && found->first == id ? found->second : nullptr;
}

std::optional<QString> DeviceManager::DeviceItemName(qint32 id) const
{
    const Device *const device = record(id);
    if (!device)
        return std::nullopt;
    return device->Name();
}

QString DeviceManager::DeviceItemType(const QString &id) const
{
    const std::shared_ptr<Device> device = GetDevice(id);
    return device ? device->DeviceType() : DeviceType::NoDefine;
}

std::shared_ptr<Device> DeviceManager::GetDevice(const QString &id) const
{
    Device *const device = record(TextNumber::toInt32(id));
    return device ? std::shared_ptr<Device>(m_records, device) : nullptr;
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
