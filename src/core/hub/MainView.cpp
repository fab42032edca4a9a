/*
 * Joins the server connection, the dispatch of server messages, the camera request queue, the
 * group tiles and the screens opened over them. A message comes in through m_connection's
 * messageReceived, passes ProcessServerMessage and goes on to m_dispatch. A device list, from the
 * server or the demo house, ends in LoadDeviceXml, which replaces m_deviceManager and rebuilds the
 * tiles from it. Requests leave through SendServerRequest, or through SendCommand for a press. The
 * server selector exists only after Start, and a forecast screen opens only after useWeather.
 */
#include "hub/MainView.h"

#include "camera/FullVideoView.h"
#include "controls/DeviceControls.h"
#include "irrigation/IrrigationCaddy.h"
#include "link/ReceivedMessage.h"
#include "location/LocationView.h"
#include "log/Logger.h"
#include "messages/DebugLogView.h"
#include "messages/MessageView.h"
#include "protocol/MessageBuilder.h"
#include "setup/SetpView.h"
#include "text/Base64.h"
#include "thermostat/ThermostatCoolView.h"
#include "thermostat/ThermostatHeatView.h"
#include "thermostat/ThermostatView.h"
#include "weather/WeatherFeedClient.h"
#include "weather/WeatherForecastView.h"

#include <QFile>

#include <utility>

namespace dalvo {

namespace {

// Set by Start, not by the constructor, so it is null until a hub is started.
MainView *s_mainView = nullptr;

const QString DemoTitle = QStringLiteral("100 Park Avenue");
const QString DemoZipCode = QStringLiteral("10025");

} // namespace

MainView::MainView(LocalStorage &storage, Clock &clock, qint32 challengeFactor, const LinkSettings &linkSettings,
                   QObject *parent)
    : StatusFeed(parent)
    , m_storage(storage)
    , m_clock(clock)
    , m_connection(storage, clock, challengeFactor, linkSettings)
    , m_dispatch(*this)
    , m_cameraCommands(m_connection, clock)
    , m_tiles(this)
{
    connect(&m_connection, &ConnectionController::titleChanged, this, &MainView::titleChanged);
    connect(&m_connection, &ConnectionController::demoModeChanged, this, &MainView::demoModeChanged);
    connect(&m_connection, &ConnectionController::linkDownChanged, this, &MainView::linkDownChanged);
    connect(&m_connection, &ConnectionController::weatherCleared, this, &MainView::weatherCleared);
    connect(&m_connection, &ConnectionController::locationsCleared, this, &MainView::ClearLocations);
    connect(&m_connection, &ConnectionController::demoHouseChosen, this, &MainView::showDemoHouse);
    // The signal carries a reference and this slot moves the message out of it, so a receiver
    // connected after this one would find it emptied.
    connect(&m_connection, &ConnectionController::messageReceived, this,
            [this](ReceivedMessage &message) { ProcessServerMessage(std::move(message)); });
}

MainView::~MainView()
{
    // Another hub may have been started since; its pointer must survive this one's end.
    if (s_mainView == this)
        s_mainView = nullptr;
}

MainView *MainView::MainViewObject()
{
    return s_mainView;
}

// The selector is built and filled before the connection starts, because with no server set
// m_connection.Start builds the demo house's tiles before it returns.
void MainView::Start()
{
    Logger::InitLogFile();
    s_mainView = this;
    m_locationServers = std::make_unique<LocationServers>(*this, m_stripHeight);
    ResetLocationServers();
    emit locationServersChanged();
    m_connection.Start();
}

void MainView::Connect()
{
    m_connection.Connect();
}

// Runs inside Connect, after it has set the title to "...", so DemoTitle replaces that
// placeholder. HouseTaken is not called, since there is no link whose close could count as a loss.
void MainView::showDemoHouse()
{
    ClearLocations();
    const QString deviceList = DemoDeviceList();
    ChangeTitle(DemoTitle);
    setZipCode(DemoZipCode);
    LoadDeviceXml(deviceList);
}

void MainView::ChangeTitle(const QString &title)
{
    m_connection.ChangeTitle(title);
}

void MainView::setZipCode(const QString &zipCode)
{
    if (m_zipCode == zipCode)
        return;
    m_zipCode = zipCode;
    emit zipCodeChanged();
}

// Only the address of services is kept, for forecast screens opened later, so it must outlive its
// use here. The zip code is passed as a callback, so each read gets the current one and not that
// of this call.
void MainView::useWeather(WeatherServices &services)
{
    m_weatherServices = &services;
    m_weather = std::make_unique<Weather>(
        std::make_unique<WeatherFeedClient>(services, m_clock, WeatherFeedParser::DayNames::Left), m_clock,
        [this] { return m_zipCode; });
    connect(this, &MainView::weatherCleared, m_weather.get(), &Weather::Clear);
    connect(this, &MainView::weatherRefreshRequested, m_weather.get(), &Weather::RefreshWeather);
    connect(m_weather.get(), &Weather::forecastRequested, this, &MainView::NavigatorWeatherForecastView);
    emit weatherChanged();
}

void MainView::ResetLocationServers()
{
    // Null until Start has built the selector.
    if (m_locationServers)
        m_locationServers->Init();
}

// Both factories capture the hub by pointer, so the opened LocationView must not call them once
// the hub is gone.
void MainView::NavigatorLocationView(const LocationPageDetails &details)
{
    auto makeControl
        = [this](const QString &type) { return makeDeviceControl(type, *this, *this, m_cameraNetwork, m_clock); };
    auto makeIrrigationPanel = [this] { return std::make_unique<IrrigationCaddy>(*this, m_clock); };
    m_screens.open(std::make_unique<LocationView>(*this, *this, m_clock, details, makeControl, makeIrrigationPanel));
}

void MainView::openLocation(const QString &location)
{
    NavigatorLocationView(LocationPageDetails(location, QString()));
}

void MainView::NavigatorThermostatView(const QString &thermostatId)
{
    m_screens.open(std::make_unique<ThermostatView>(*this, *this, thermostatId));
}

void MainView::NavigatorThermostatCoolView(const QString &thermostatId)
{
    m_screens.open(std::make_unique<ThermostatCoolView>(*this, *this, thermostatId));
}

void MainView::NavigatorThermostatHeatView(const QString &thermostatId)
{
    m_screens.open(std::make_unique<ThermostatHeatView>(*this, *this, thermostatId));
}

void MainView::NavigatorWeatherForecastView(const QString &zipCode)
{
    if (!m_weatherServices)
        return;
    m_screens.open(std::make_unique<WeatherForecastView>(
        std::make_unique<WeatherFeedClient>(*m_weatherServices, m_clock, WeatherFeedParser::DayNames::Named), zipCode));
}

void MainView::NavigatorFullVideoView(const QString &deviceId)
{
    m_screens.open(std::make_unique<FullVideoView>(*this, m_screens, m_cameraNetwork, deviceId));
}

void MainView::NavigatorSetupView()
{
    // The callback lets the setup screen have the selector's buttons rebuilt from the store
    // without knowing the hub.
    m_screens.open(std::make_unique<SetpView>(m_storage, [this] { ResetLocationServers(); }));
}

void MainView::NavigatorMessageView(const QString &text)
{
    m_screens.open(std::make_unique<MessageView>(text));
}

void MainView::NavigatorDebugView(const QString &)
{
    m_screens.open(std::make_unique<DebugLogView>());
}

QString MainView::MakeWebCamCommandB64(const QString &cameraKey, const QString &commandName) const
{
    return MessageBuilder::CameraCommandBase64Request(cameraKey, commandName);
}

void MainView::SendServerRequest(const QString &message)
{
    m_connection.SendServerRequest(message);
}

// linkDown stays true until the log-on challenge is answered, so a press in that time is refused
// although a link may exist. In the demo house linkDown is false: the press returns true, and
// without a link m_connection drops the message.
bool MainView::SendCommand(const QString &message)
{
    if (!linkDown()) {
        SendServerRequest(message);
        return true;
    }
    Logger::Log(QStringLiteral("Not connected: the command was not sent"));
    emit commandNotSent();
    return false;
}

void MainView::ProcessServerMessage(const QString &message)
{
    ProcessServerMessage(ReceivedMessage::fromText(message));
}

void MainView::ProcessServerMessage(ReceivedMessage message)
{
    // Goes before the dispatch, so each arriving message moves the queue on by one: with 5
    // requests waiting, 4 are left when the message is read. False only means that none was
    // waiting.
    m_cameraCommands.SendNewest();
    m_dispatch.ProcessServerMessage(std::move(message));
}

void MainView::broadcastStatus(const StatusChangeEventArgs &event)
{
    emit statusChange(event);
}

void MainView::broadcastThermostatStatus(const StatusChangeEventArgs &event)
{
    emit thermostatStatusChange(event);
}

void MainView::answerChallenge(const QString &challenge)
{
    m_connection.answerChallenge(challenge);
}

// The zip code is set before the refresh is requested, because the weather reads it back through
// its callback. Without a device list HouseTaken is not reached: the log-on deadline keeps running
// and drops the link 60 s after it connected.
void MainView::takeHouseDetails(ReceivedMessage &message, const QString &locationName)
{
    m_connection.ShowLocation(locationName);
    const std::optional<QByteArrayView> zipCode = message.piece(1);
    setZipCode(zipCode ? message.textOf(*zipCode) : QString());
    emit weatherRefreshRequested();
    const std::optional<QByteArrayView> deviceList = message.piece(2);
    if (!deviceList) {
        Logger::Log(QStringLiteral("<Error> The house details carry no device list"));
        return;
    }
    // deviceList is a view and owns no bytes, so it must be decoded before the message is replaced
    // below.
    const QByteArray list = Base64::DecodeToBytes(*deviceList);
    // The message goes before the list is indexed: the index is the larger
    // part of a big house, and the list alone stays beside it.
    message = ReceivedMessage();
    LoadDeviceXml(list);
    m_connection.HouseTaken();
}

void MainView::LoadDeviceXml(const QString &deviceListXml)
{
    LoadDeviceXml(deviceListXml.toUtf8());
}

// The new list is indexed apart and takes over only once accepted. The assignment destroys the
// previous manager, so a plain pointer to it must be fetched again on deviceManagerChanged. The
// tiles come after the swap, as they are built from m_deviceManager.
void MainView::LoadDeviceXml(const QByteArray &deviceListXml)
{
    auto manager = std::make_unique<DeviceManager>(QByteArrayView(deviceListXml));
    // A list that cannot be read keeps the house on screen.
    if (manager->Refused())
        return;
    m_activeXML = deviceListXml;
    m_deviceManager = std::move(manager);
    emit deviceManagerChanged();
    buildGroupTiles();
    m_cameraCommands.Ask(m_deviceManager->Webcams().value_or(QStringList()));
}

void MainView::ReloadDeviceXml(const QString &deviceListXml)
{
    if (deviceListXml.isEmpty())
        return;
    m_activeXML = deviceListXml.toUtf8();
    buildGroupTiles();
}

void MainView::ReloadActiveDeviceXml()
{
    // The text only tells that a list was taken; the tiles come from the index in m_deviceManager.
    if (!m_activeXML.isEmpty())
        buildGroupTiles();
}

// Takes down the tiles alone: the device manager and the list's text stay, so
// ReloadActiveDeviceXml can bring the tiles back. With no tiles shown, groupsChanged is not
// emitted.
void MainView::ClearLocations()
{
    if (m_groupTiles.isEmpty())
        return;
    m_groupTiles.clear();
    m_tiles.replace({});
    emit groupsChanged();
}

// Keeps m_groupTiles and the model's tiles in step, entry for entry. If Create makes nothing for B
// among the groups A, B and C, both lists hold A and C, with C at index 1. Without a device
// manager both end empty.
void MainView::buildGroupTiles()
{
    m_groupTiles.clear();
    GroupTileModel::Tiles tiles;
    if (m_deviceManager) {
        for (const QString &group : m_deviceManager->GNames()) {
            const GroupTile tile {group, m_deviceManager->GroupIdType(group)};
            Logger::Log(QStringLiteral("adding ") + group + QStringLiteral(" type[") + QString::number(tile.type)
                        + u']');
            if (std::unique_ptr<GroupLocation> made = GroupLocation::Create(*this, *this, *this, tile)) {
                m_groupTiles.append(tile);
                tiles.emplace_back(made.release());
            }
        }
    }
    // The model keeps the old tiles until here, while m_groupTiles already names the new ones;
    // groupsChanged therefore waits until both agree.
    m_tiles.replace(std::move(tiles));
    emit groupsChanged();
}

// Reads the list from the resources built into the program; a failed open is logged and gives an
// empty text.
QString MainView::DemoDeviceList()
{
    QFile file(QStringLiteral(":/dalvo/DemoHouse.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        Logger::Log(QStringLiteral("<Error> ") + file.errorString());
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace dalvo
