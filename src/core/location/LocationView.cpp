/*
 * Builds the controls for a location's devices, then keeps them current from two sides: broadcasts
 * of the status feed and status requests of its own. build() fills the list once, connects to the
 * feed and starts two timers; covered() and shownAgain() stop and restart the timers, and leave()
 * also cuts the feed. Requests wait in a shared queue that sends them one at a time. m_devicesList
 * owns the controls; m_controlsByDevice, m_tiles and m_irrigationPanel hold plain pointers to
 * them.
 */
#include "location/LocationView.h"

#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "house/StatusFeed.h"
#include "log/Logger.h"
#include "protocol/DeviceType.h"
#include "time/Clock.h"

#include <QMap>
#include <QStringList>

#include <exception>

namespace dalvo {

namespace {

// Types whose status the hub asks for with the device's own type code.
bool asksSwitchStatus(const QString &type)
{
    static const QStringList types {
        DeviceType::SwitchZPoll, DeviceType::SwitchZReal, DeviceType::OutletZPoll,     DeviceType::OutletZReal,
        DeviceType::DimmerZPoll, DeviceType::DimmerZReal, DeviceType::OpenCloseSwitch, DeviceType::OpenCloseSwitchReal};
    return types.contains(type);
}

// Irrigation switches are not listed, since build() sorts them out for the panel before it asks
// here.
bool hasControl(const QString &type)
{
    return asksSwitchStatus(type) || type == DeviceType::GarageDoorSwitch || type == DeviceType::MJPEGWebCam
        || type == DeviceType::Event_Control;
}

void logFailure(const std::exception &error)
{
    Logger::Log(QStringLiteral("<Error> ") + QString::fromLocal8Bit(error.what()));
}

} // namespace

// Taken from the end: the id queued last is sent first.
struct LocationView::StatusQueue
{
    QStringList ids;
    // True from the first scheduled call until one finds ids empty, so a queue has one chain of
    // calls at most.
    bool running = false;
};

LocationView::LocationView(HouseAccess &hub, StatusFeed &statuses, Clock &clock, const LocationPageDetails &details,
                           ControlFactory makeControl, IrrigationPanelFactory makeIrrigationPanel, QObject *parent)
    : Screen(parent)
    , m_hub(hub)
    , m_statuses(statuses)
    , m_clock(clock)
    , m_details(details)
    , m_makeControl(std::move(makeControl))
    , m_makeIrrigationPanel(std::move(makeIrrigationPanel))
    , m_updateTimer(clock.createTimer())
    , m_webcamRefreshTimer(clock.createTimer())
    , m_deviceStatusRequest(std::make_shared<StatusQueue>())
{
    connect(m_updateTimer.get(), &Timer::timeout, this, &LocationView::checkRefresh);
    connect(m_webcamRefreshTimer.get(), &Timer::timeout, this, &LocationView::refreshImages);
}

LocationView::~LocationView() = default;

QList<QObject *> LocationView::DevicesList() const
{
    QList<QObject *> controls;
    controls.reserve(qsizetype(m_devicesList.size()));
    for (const auto &control : m_devicesList)
        controls.append(control.get());
    return controls;
}

void LocationView::build()
{
    if (m_intAlready)
        return;
    m_intAlready = true;
    m_locationName = m_details.Location();
    m_statusChange = connect(&m_statuses, &StatusFeed::statusChange, this, &LocationView::onStatusChange);
    m_linkDownChange = connect(&m_statuses, &StatusFeed::linkDownChanged, this, &LocationView::onLinkDownChange);
    emit locationNameChanged();

    // Zones by controller name, in the order noted, without duplicates.
    QMap<QString, QStringList> irrigation;
    const DeviceManager *devices = m_hub.DManager();
    // Without a device manager, or when it gives no list for the location, ids is empty; the loop
    // that uses devices is then not entered and the screen has no controls.
    const QStringList ids = devices ? devices->LocationDevices(m_locationName).value_or(QStringList()) : QStringList();
    for (const QString &id : ids) {
        const QString type = devices->DeviceItemType(id);
        if (type == DeviceType::IrrigationSwitch) {
            QStringList &zones = irrigation[devices->GetDevice(id)->Controller()];
            if (!zones.contains(id))
                zones.append(id);
            Logger::Log(id);
            continue;
        }
        if (!hasControl(type))
            continue;
        std::unique_ptr<DeviceControl> control = m_makeControl(type);
        if (!control)
            continue;
        control->Init(id);
        // The pointer is taken before the move and stays good after it, as only ownership moves.
        // Two controls of one device share an entry and both get its broadcasts.
        m_controlsByDevice[control->deviceID()].push_back(control.get());
        m_devicesList.push_back(std::move(control));
        // Camera tiles fetch pictures instead.
        if (type != DeviceType::MJPEGWebCam)
            queueStatusRequest(id);
    }
    if (!irrigation.isEmpty()) {
        if (std::unique_ptr<IrrigationPanel> panel = m_makeIrrigationPanel()) {
            for (const QStringList &zones : std::as_const(irrigation)) {
                for (const QString &zone : zones)
                    panel->AddZone(zone);
            }
            // Comes after the last AddZone, because it asks only for the zones handed over so far.
            panel->RequestStatus();
            m_irrigationPanel = panel.get();
            m_devicesList.push_back(std::move(panel));
        }
    }
    std::vector<DeviceControl *> tiles;
    tiles.reserve(m_devicesList.size());
    for (const auto &control : m_devicesList) {
        // Without a panel m_irrigationPanel is null, which no entry equals, so every control
        // becomes a tile.
        if (control.get() != m_irrigationPanel)
            tiles.push_back(control.get());
    }
    m_tiles.setControls(std::move(tiles));
    emit devicesListChanged();

    m_updateTimer->start(delay);
    m_webcamRefreshTimer->start(webcamRefresh);
}

// Only the timers stop. The feed stays connected, so covered controls still take broadcasts, and
// requests already queued still go out.
void LocationView::covered()
{
    m_updateTimer->stop();
    m_webcamRefreshTimer->stop();
}

void LocationView::shownAgain()
{
    m_updateTimer->start(delay);
    m_webcamRefreshTimer->start(webcamRefresh);
}

// The controls are stopped but stay in the list until the view is destroyed. The request queue is
// left running.
void LocationView::leave()
{
    for (const auto &control : m_devicesList) {
        control->Stop();
        if (auto *panel = qobject_cast<IrrigationPanel *>(control.get()))
            panel->removedFromDisplay();
    }
    m_updateTimer->stop();
    m_webcamRefreshTimer->stop();
    disconnect(m_statusChange);
    disconnect(m_linkDownChange);
}

void LocationView::queueStatusRequest(const QString &deviceId)
{
    m_deviceStatusRequest->ids.append(deviceId);
    if (!m_deviceStatusRequest->running)
        scheduleSender({m_hub, m_statuses, m_clock}, m_deviceStatusRequest);
}

void LocationView::scheduleSender(const Sender &sender, const std::shared_ptr<StatusQueue> &queue)
{
    queue->running = true;
    // The lambda copies the sender's references and shares the queue but captures nothing of the
    // view, so the chain can outlast it.
    sender.clock.callLater(RefreshIdle, &sender.lifetime, [sender, queue] { sendNextStatusRequest(sender, queue); });
}

// With A, B and C queued together, C goes out after the first wait, B after the second and A after
// the third; the fourth call finds nothing and ends the chain. An id added before that fourth call
// joins the chain and so keeps the spacing.
void LocationView::sendNextStatusRequest(const Sender &sender, const std::shared_ptr<StatusQueue> &queue)
{
    if (queue->ids.isEmpty()) {
        queue->running = false;
        return;
    }
    const QString id = queue->ids.takeLast();
    const DeviceManager *devices = sender.hub.DManager();
    // The type is looked up at sending time. Without a manager it is NoDefine, so the id is used
    // up and nothing is sent.
    const QString type = devices ? devices->DeviceItemType(id) : DeviceType::NoDefine;
    if (asksSwitchStatus(type))
        sender.hub.GetDimmerSwitchStatus(id, type);
    else if (type == DeviceType::GarageDoorSwitch)
        sender.hub.GetGarageDoorOpenCloseSwitchStatus(id);
    // Every other type (an event control's) still takes its turn.
    scheduleSender(sender, queue);
}

void LocationView::checkRefresh()
{
    // An exception is logged here and ends this pass; the controls after the one that threw are
    // asked again at the next tick.
    try {
        for (const auto &control : m_devicesList) {
            if (control->RefreshNeeded())
                queueStatusRequest(control->deviceID());
        }
    } catch (const std::exception &error) {
        logFailure(error);
    }
}

void LocationView::refreshImages()
{
    for (const auto &control : m_devicesList) {
        if (control->deviceType() == DeviceType::MJPEGWebCam)
            control->UpdateImage();
    }
}

void LocationView::onStatusChange(const StatusChangeEventArgs &event)
{
    try {
        // constFind adds no entry for devices that have no control here, as operator[] would.
        const auto own = m_controlsByDevice.constFind(event.Identification());
        if (own != m_controlsByDevice.cend()) {
            for (DeviceControl *control : *own)
                control->UpdateNow(event.Identification(), event.DStatus());
        }
        if (m_irrigationPanel)
            m_irrigationPanel->UpdateNow(event.Identification(), event.DStatus());
    } catch (const std::exception &error) {
        logFailure(error);
    }
}

void LocationView::onLinkDownChange()
{
    // Only the loss is passed on. When the link returns, the controls still show old statuses, and
    // each stays stale until it takes a new one.
    if (!m_statuses.linkDown())
        return;
    for (const auto &control : m_devicesList)
        control->linkLost();
}

} // namespace dalvo
