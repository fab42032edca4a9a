/*
 * Turns the entries of the house file into live state and answers client messages from it. The
 * constructor sorts the devices by kind into statuses, thermostats, irrigation controllers and
 * camera commands. answer() splits a message into items and picks a handler by the device type in
 * the first one; the handler finds its target by ID, applies the changes and reports the state
 * after them. A request for an unknown device is logged and yields no answer, while an unknown
 * camera is answered with an empty value. A timer lets the thermostats drift between requests.
 */
#include "HouseState.h"

#include "SimLog.h"
#include "WireItem.h"
#include "protocol/DeviceType.h"
#include "protocol/RequestAction.h"
#include "protocol/Token.h"
#include "text/Base64.h"
#include "text/TextNumber.h"

#include <algorithm>
#include <cmath>

namespace dalvo::sim {

namespace {

// Each group of device types shares one way of keeping state and answering. Event and Other
// devices stay in m_devices alone, with no state of their own.
enum class Kind { OnOff, Dimmer, OpenClose, Event, Thermostat, IrrigationZone, Camera, Other };

// Used on a device's own type and, in answer(), on the type a message leads with. WebCamBase64 is
// not listed and would come out as Other, so answer() tests for it before it calls this.
Kind kindOf(const QString &type)
{
    using T = DeviceType;
    if (type == T::SwitchZPoll || type == T::SwitchZReal || type == T::OutletZPoll || type == T::OutletZReal
        || type == T::GarageDoorSwitch)
        return Kind::OnOff;
    if (type == T::DimmerZPoll || type == T::DimmerZReal)
        return Kind::Dimmer;
    if (type == T::OpenCloseSwitch || type == T::OpenCloseSwitchReal)
        return Kind::OpenClose;
    if (type == T::Event_Control)
        return Kind::Event;
    if (type == T::ThermostatRadio || type == T::ThermostatType2 || type == T::ThermostatType3
        || type == T::ThermostatType4 || type == T::ThermostatType5)
        return Kind::Thermostat;
    if (type == T::IrrigationSwitch)
        return Kind::IrrigationZone;
    if (type == T::MJPEGWebCam || type == T::BasicWebCam)
        return Kind::Camera;
    return Kind::Other;
}

// The client handles on/off statuses under 1, dimmers under 2 and open/close
// devices under 400, whatever the device's own type.
QString statusLeader(Kind kind)
{
    switch (kind) {
    case Kind::Dimmer:
        return DeviceType::DimmerZPoll;
    case Kind::OpenClose:
        return DeviceType::OpenCloseSwitch;
    // answerDevice() lets only OnOff, Dimmer and OpenClose devices reach deviceStatus(), so in
    // practice the default stands for OnOff.
    default:
        return DeviceType::SwitchZPoll;
    }
}

// Tells an item with an empty value from a missing one, which valueOf() cannot, as it returns an
// empty string for both.
bool hasItem(const QList<Item> &items, const QString &id)
{
    const qint32 wanted = id.toInt();
    return std::any_of(items.begin(), items.end(), [wanted](const Item &i) { return i.Identification() == wanted; });
}

// The value of the last item with `id`, or empty.
QString valueOf(const QList<Item> &items, const QString &id)
{
    const qint32 wanted = id.toInt();
    // Searched from the end, so that the last of several items with the same ID wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->Identification() == wanted)
            return it->IdentificationValue();
    }
    return {};
}

// What a camera says when the house file does not set the command.
const QMap<QString, QString> &cameraDefaults()
{
    // WebAuthNeeded, PanUser and PanPassword have no default: unless the file sets WebAuthNeeded,
    // cameraCommand() returns an empty string for it and SimCamera asks for no credentials.
    static const QMap<QString, QString> defaults {
        {QStringLiteral("H"), QStringLiteral("480")},
        {QStringLiteral("W"), QStringLiteral("640")},
        {QStringLiteral("PanUpStart"), QStringLiteral("/pan?direction=up&action=start")},
        {QStringLiteral("PanUpStop"), QStringLiteral("/pan?direction=up&action=stop")},
        {QStringLiteral("PanDownStart"), QStringLiteral("/pan?direction=down&action=start")},
        {QStringLiteral("PanDownStop"), QStringLiteral("/pan?direction=down&action=stop")},
        {QStringLiteral("PanRightStart"), QStringLiteral("/pan?direction=right&action=start")},
        {QStringLiteral("PanRightStop"), QStringLiteral("/pan?direction=right&action=stop")},
        {QStringLiteral("PanLeftStart"), QStringLiteral("/pan?direction=left&action=start")},
        {QStringLiteral("PanLeftStop"), QStringLiteral("/pan?direction=left&action=stop")},
        {QStringLiteral("URL"), QStringLiteral("/video.mjpg")},
        {QStringLiteral("URLF"), QStringLiteral("/video.mjpg")},
        {QStringLiteral("SnapShot"), QStringLiteral("/snapshot.jpg")},
    };
    return defaults;
}

} // namespace

// Irrigation needs a second pass, since a controller takes all its zones at once. Zones with the
// same controller value go to one SimIrrigationController: three entries under A, B and A give two
// controllers, A with two zones and B with one.
HouseState::HouseState(const HouseFile &house, Clock &clock, Timing timing)
    : m_house(house)
    , m_driftTimer(clock.createTimer())
{
    QMap<QString, QList<SimIrrigationController::Zone>> zones;
    // QMap iterates in key order, so the order in which the controllers first appear in the file
    // is kept separately.
    QStringList controllerOrder;
    for (const SimDevice &device : m_house.devices()) {
        m_devices.insert(device.id, device);
        switch (kindOf(device.type)) {
        case Kind::OnOff:
        case Kind::Dimmer:
            m_status.insert(device.id, 0);
            break;
        case Kind::OpenClose:
            // Open/close devices start at 255 instead of 0, so a status request before any change
            // reports them closed.
            m_status.insert(device.id, 255); // closed
            break;
        case Kind::Thermostat:
            m_thermostats.emplace(device.id, SimThermostat(device.id, device.type));
            break;
        case Kind::IrrigationZone:
            if (!zones.contains(device.controller))
                controllerOrder << device.controller;
            zones[device.controller] << SimIrrigationController::Zone {device.id, device.name,
                                                                       TextNumber::toInt32(device.controllerId)};
            break;
        case Kind::Camera: {
            // Cameras are keyed by controller, not by device ID, and answerCamera() looks them up
            // the same way. The file's commands are merged over the defaults, so a command present
            // in the file wins, even with an empty value.
            QMap<QString, QString> commands = cameraDefaults();
            commands.insert(device.cameraCommands);
            m_cameraCommands.insert(device.controller, commands);
            break;
        }
        case Kind::Event:
        case Kind::Other:
            break;
        }
    }
    for (const QString &controller : controllerOrder) {
        // m_zoneController holds plain pointers to these controllers. They stay valid when the
        // vector grows, because only the unique_ptrs move and not the controllers themselves.
        m_irrigation.push_back(std::make_unique<SimIrrigationController>(controller, zones.value(controller), clock,
                                                                         timing.irrigationTickMs));
        for (const SimIrrigationController::Zone &zone : zones.value(controller))
            m_zoneController.insert(zone.id, m_irrigation.back().get());
    }
    // The timer is also the context of the connection. As this object owns the timer, the
    // connection ends with it and the captured this is not used afterwards.
    QObject::connect(m_driftTimer.get(), &Timer::timeout, m_driftTimer.get(), [this] { driftThermostats(); });
    m_driftTimer->start(timing.thermostatStepMs);
}

HouseState::~HouseState() = default;

// The first item must have ID 1; its value, the leader, chooses the handler. Thermostats are
// addressed under ThermostatRadio whatever their own type, so a message led by another thermostat
// type is logged and ignored.
QStringList HouseState::answer(const QString &message)
{
    QList<Item> items;
    Token token(message, QStringLiteral(","));
    while (token.HasElements())
        items << Item(token.NextItem());
    if (items.first().Identification() != 1) {
        SimLog::write(QStringLiteral("ignored: no request"));
        return {};
    }
    const QString leader = items.first().IdentificationValue();
    if (leader == DeviceType::ThermostatRadio)
        return answerThermostat(items);
    if (leader == DeviceType::IrrigationSwitch)
        return answerIrrigation(items);
    if (leader == DeviceType::MJPEGWebCam || leader == DeviceType::WebCamBase64)
        return answerCamera(items);
    // On/off, dimmer, open/close and event leaders share one handler, which then goes by the type
    // of the device it finds and not by the leader.
    const Kind kind = kindOf(leader);
    if (kind == Kind::OnOff || kind == Kind::Dimmer || kind == Kind::OpenClose || kind == Kind::Event)
        return answerDevice(items);
    SimLog::write(QStringLiteral("ignored: no request for device type %1").arg(SimLog::printable(leader)));
    return {};
}

QString HouseState::deviceStatus(const SimDevice &device) const
{
    return QStringList {item(QStringLiteral("1"), statusLeader(kindOf(device.type))),
                        item(RequestAction::DeviceIdentification, device.id),
                        item(RequestAction::StatusRequest, QString::number(m_status.value(device.id)))}
        .join(u',');
}

// A message without StatusChange is a plain query; one with it stores the value first, so both
// return the status as it stands afterwards. For example, StatusChange 40 for a dimmer at 0 stores
// 40, and the answer carries 40 under the dimmer leader. Events have no status and get no answer,
// whether they fire or not.
QStringList HouseState::answerDevice(const QList<Item> &items)
{
    const QString id = valueOf(items, RequestAction::DeviceIdentification);
    const auto device = m_devices.constFind(id);
    if (device == m_devices.cend()) {
        SimLog::write(QStringLiteral("ignored: no device %1").arg(SimLog::printable(id)));
        return {};
    }
    const Kind kind = kindOf(device->type);
    const QString label = QStringLiteral("device %1 (%2)").arg(device->id, device->name);
    if (kind == Kind::Event) {
        if (hasItem(items, RequestAction::StatusChange))
            SimLog::write(label + QStringLiteral(" fired"));
        return {};
    }
    // m_devices holds thermostats, cameras and irrigation zones too. They have no entry in
    // m_status, and without this test they would be reported with status 0.
    if (kind != Kind::OnOff && kind != Kind::Dimmer && kind != Kind::OpenClose) {
        SimLog::write(label + QStringLiteral(" has no on/off, level or open/close status"));
        return {};
    }
    if (hasItem(items, RequestAction::StatusChange)) {
        const qint32 value = TextNumber::toInt32(valueOf(items, RequestAction::StatusChange));
        m_status.insert(device->id, value);
        SimLog::write(label + QStringLiteral(" set to %1").arg(value));
    }
    return {deviceStatus(*device)};
}

// Applies whichever changes the message carries, in the fixed order below and not in the order of
// its items, then returns the status once. Without change items it is a plain query.
QStringList HouseState::answerThermostat(const QList<Item> &items)
{
    const QString id = valueOf(items, RequestAction::DeviceIdentification);
    const auto found = m_thermostats.find(id);
    if (found == m_thermostats.end()) {
        SimLog::write(QStringLiteral("ignored: no thermostat %1").arg(SimLog::printable(id)));
        return {};
    }
    SimThermostat &thermostat = found->second;
    const QString label = QStringLiteral("thermostat %1").arg(id);
    // The set point follows the mode that travels with it.
    if (const QString mode = valueOf(items, RequestAction::ThermostatModeChange); !mode.isEmpty()) {
        thermostat.setMode(mode);
        SimLog::write(label + QStringLiteral(" mode %1").arg(SimLog::printable(mode)));
    }
    // Tested by presence, so an empty fan value is passed on, unlike an empty mode, which counts
    // as absent.
    if (hasItem(items, RequestAction::ThermostatFanChange)) {
        const QString fan = valueOf(items, RequestAction::ThermostatFanChange);
        thermostat.setFan(fan);
        SimLog::write(label + QStringLiteral(" fan %1").arg(SimLog::printable(fan)));
    }
    if (hasItem(items, RequestAction::ThermostatHoldChange)) {
        // Only the exact text 0 releases the hold; other values, an empty one included, set it.
        const bool hold = valueOf(items, RequestAction::ThermostatHoldChange) != u"0";
        thermostat.setHold(hold);
        SimLog::write(label + (hold ? QStringLiteral(" hold on") : QStringLiteral(" hold off")));
    }
    if (hasItem(items, RequestAction::Temperature)) {
        const double setPoint = TextNumber::toReal(valueOf(items, RequestAction::Temperature));
        // The old set point stays in force here, while the other changes of the same message still
        // apply and the status is still returned.
        if (std::isnan(setPoint)) {
            SimLog::write(label + QStringLiteral(" ignored a set point that is no number"));
        } else {
            thermostat.setSetPoint(setPoint);
            SimLog::write(label + QStringLiteral(" set point %1").arg(setPoint));
        }
    }
    return {thermostat.status()};
}

// Collects the run times per controller first, then starts each program as a whole. Say zones 1
// and 2 belong to controller A and zone 3 to B: a message that gives 10 to zone 1, 5 to zone 2 and
// asks for the status of zone 3 runs A once with (1, 10) and (2, 5), does not run B, and returns
// two answers, A's under zone 1 and B's under zone 3.
QStringList HouseState::answerIrrigation(const QList<Item> &items)
{
    // Each group names a zone (20000, or 200000 when one zone is started) and
    // asks for the status (10001) or gives a run time (10000). A controller
    // is answered under the first of its zones that the message names.
    QList<SimIrrigationController *> named;
    QMap<SimIrrigationController *, QString> reportedId;
    QMap<SimIrrigationController *, SimIrrigationController::Program> programs;
    SimIrrigationController *controller = nullptr;
    QString zone;
    const qint32 groupZone = RequestAction::IrrigationIdentification.toInt();
    const qint32 singleZone = RequestAction::DeviceIdentification.toInt();
    const qint32 runTime = RequestAction::StatusChange.toInt();
    for (const Item &i : items) {
        if (i.Identification() == groupZone || i.Identification() == singleZone) {
            zone = i.IdentificationValue();
            // The zone and controller stay set for the items that follow. An unknown zone sets the
            // controller to null, so its run time is dropped instead of being added to the program
            // of the zone before it.
            controller = m_zoneController.value(zone);
            if (controller && !named.contains(controller)) {
                named << controller;
                reportedId.insert(controller, zone);
            }
            if (!controller && !zone.isEmpty())
                SimLog::write(QStringLiteral("ignored: no irrigation zone %1").arg(SimLog::printable(zone)));
        } else if (i.Identification() == runTime && controller) {
            programs[controller] << std::pair {zone, TextNumber::toInt32(i.IdentificationValue())};
        }
    }
    QStringList answers;
    // Going through named keeps the answers in the order in which the message first mentions each
    // controller.
    for (SimIrrigationController *c : named) {
        // A controller that was only asked for its status must not be run with an empty program.
        if (programs.contains(c))
            c->run(programs.value(c));
        answers << c->status(reportedId.value(c));
    }
    return answers;
}

// An unknown camera and an unset command both give an empty string. SimCamera relies on this to
// see that credentials or panning are not configured.
QString HouseState::cameraCommand(const QString &cameraKey, const QString &command) const
{
    return m_cameraCommands.value(cameraKey).value(command);
}

// Looks at the commands given in the file and not at the merged ones, which contain W and H from
// the defaults in any case. Width and height are decided separately: with W 800 in the file and no
// H, a size of 320 by 240 leaves W at 800 and sets H to 240.
void HouseState::setCameraSize(QSize size)
{
    for (const SimDevice &device : m_house.devices()) {
        // The kind is tested as well because a device of another kind may have the same controller
        // value. Having no camera commands, it would overwrite a size that the camera's own entry
        // gives.
        if (!m_cameraCommands.contains(device.controller) || kindOf(device.type) != Kind::Camera)
            continue;
        QMap<QString, QString> &commands = m_cameraCommands[device.controller];
        if (!device.cameraCommands.contains(QStringLiteral("W")))
            commands.insert(QStringLiteral("W"), QString::number(size.width()));
        if (!device.cameraCommands.contains(QStringLiteral("H")))
            commands.insert(QStringLiteral("H"), QString::number(size.height()));
    }
}

QStringList HouseState::answerCamera(const QList<Item> &items)
{
    const QString leader = items.first().IdentificationValue();
    const QString key = valueOf(items, RequestAction::DeviceIdentification);
    const bool base64 = leader == DeviceType::WebCamBase64;
    // The two forms carry the command's name in different items. The answer repeats the name under
    // CameraCommandName in both, and only the item that holds the value differs.
    const QString command
        = valueOf(items, base64 ? RequestAction::CameraCommandBase64 : RequestAction::CameraCommandName);
    if (!m_cameraCommands.contains(key))
        SimLog::write(QStringLiteral("camera %1 unknown, answered empty").arg(SimLog::printable(key)));
    // Values are never logged: PanPassword is one of them.
    SimLog::write(QStringLiteral("camera %1 command %2 (%3)")
                      .arg(SimLog::printable(key), SimLog::printable(command),
                           base64 ? QStringLiteral("Base64") : QStringLiteral("plain")));
    const QString value = cameraCommand(key, command);
    return {QStringList {item(QStringLiteral("1"), leader), item(RequestAction::DeviceIdentification, key),
                         item(RequestAction::CameraCommandName, command),
                         base64 ? item(RequestAction::CameraCommandBase64, Base64::Encode(value))
                                : item(RequestAction::CameraCommandPlainValue, value)}
                .join(u',')};
}

// Runs on each timeout of m_driftTimer. A line is logged only when drift() returns true, so the
// log does not grow with every step of every thermostat.
void HouseState::driftThermostats()
{
    for (auto &[id, thermostat] : m_thermostats) {
        if (thermostat.drift(ThermostatStep))
            SimLog::write(
                QStringLiteral("thermostat %1 room temperature %2").arg(id, QString::number(thermostat.temperature())));
    }
}

} // namespace dalvo::sim
