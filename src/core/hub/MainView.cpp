#include "hub/MainView.h"

#include "controls/DeviceControls.h"
#include "hub/LogOnAnswer.h"
#include "irrigation/IrrigationCaddy.h"
#include "irrigation/IrrigationController.h"
#include "link/TcpCommunicationClient.h"
#include "location/LocationView.h"
#include "log/Logger.h"
#include "messages/DebugLogView.h"
#include "messages/MessageView.h"
#include "protocol/DeviceType.h"
#include "protocol/ItemStr.h"
#include "protocol/MessageBuilder.h"
#include "protocol/RequestAction.h"
#include "protocol/Token.h"
#include "settings/LocalStorage.h"
#include "setup/SetpView.h"
#include "text/Base64.h"
#include "text/TextNumber.h"
#include "thermostat/Thermostat.h"
#include "thermostat/ThermostatCoolView.h"
#include "thermostat/ThermostatHeatView.h"
#include "thermostat/ThermostatView.h"
#include "time/Clock.h"

#include <QFile>

#include <exception>

namespace dalvo {

namespace {

MainView *s_mainView = nullptr;

const QString DemoTitle = QStringLiteral("100 Park Avenue");
const QString DemoZipCode = QStringLiteral("10025");

enum MessageKind : qint32 {
    DeviceAnswer = 1,
    HouseDetails = 4,
    Challenge = 5,
};

// The text of the message after the first occurrence of "<field>=".
QString rawTail(const QString &message, const QString &field)
{
    const QString marker = field + u'=';
    const qsizetype at = message.indexOf(marker);
    return at < 0 ? QString() : message.mid(at + marker.size());
}

} // namespace

MainView::MainView(LocalStorage &storage, Clock &clock, qint32 challengeFactor, const LinkSettings &linkSettings,
                   QObject *parent)
    : QObject(parent)
    , m_storage(storage)
    , m_clock(clock)
    , m_challengeFactor(challengeFactor)
    , m_linkSettings(linkSettings)
    , m_updateTimer(clock.createTimer())
{
    m_updateTimer->setInterval(delay);
    connect(m_updateTimer.get(), &Timer::timeout, this, &MainView::onReconnectTimer);
}

MainView::~MainView()
{
    dropLink();
    if (s_mainView == this)
        s_mainView = nullptr;
}

MainView *MainView::MainViewObject()
{
    return s_mainView;
}

void MainView::Start()
{
    Logger::InitLogFile();
    s_mainView = this;
    m_locationServers = std::make_unique<LocationServers>(*this, m_stripHeight);
    ResetLocationServers();
    emit locationServersChanged();
    Connect();
    m_updateTimer->start(m_updateTimer->interval());
}

void MainView::Connect()
{
    _reconnectedNeeded = false;
    _loseConnection = false;
    ClearLocations();
    _ipaddress = m_storage.ReadSetting(QStringLiteral("IP"));
    _port = m_storage.ReadSetting(QStringLiteral("Port"));
    _password = m_storage.ReadSetting(QStringLiteral("Password"));
    setDemoMode(_ipaddress.isEmpty());

    if (!m_demoMode) {
        ChangeTitle(QStringLiteral("Connecting to system."));
        emit weatherCleared();
        newLink(_ipaddress, TextNumber::toInt32(_port));
        return;
    }

    // An open link stays as it is, so that its messages are still handled.
    ChangeTitle(QStringLiteral("..."));
    emit weatherCleared();
    ClearLocations();
    const QString deviceList = DemoDeviceList();
    ChangeTitle(DemoTitle);
    setZipCode(DemoZipCode);
    LoadDeviceXml(deviceList);
}

void MainView::onReconnectTimer()
{
    if (m_demoMode)
        return;
    // A general socket error is only a status and leaves the link spent: it
    // is retried like a link that is gone, or the client would wait forever.
    if (_loseConnection)
        reconnect();
    else if (!m_link || !m_link->hasSocket())
        Connect();
}

void MainView::reconnect()
{
    newLink(_ipaddress, TextNumber::toInt32(_port));
}

void MainView::OnServerStatus(const ServerCommEvent &event)
{
    const QString status = event.ServerStatus().value_or(QString());
    if (status == QLatin1String("closed")) {
        if (!_reconnectedNeeded) {
            ChangeTitle(QStringLiteral("Connection failed"));
            dropLink();
            _reconnectedNeeded = true;
        } else {
            ChangeTitle(QStringLiteral("Lose connect.."));
            m_updateTimer->setInterval(LostConnectionDelay);
            dropLink();
            _loseConnection = true;
        }
    }
    Logger::Log(QStringLiteral("OnServerStatus ") + status);
}

void MainView::OnServerMsg(const ServerCommEvent &event)
{
    ProcessServerMessage(event.ServerMessage().value_or(QString()));
}

void MainView::OnServerError(const ServerCommEvent &event)
{
    const QString error = event.ServerError().value_or(QString());
    Logger::Log(QStringLiteral("OnServerError ") + error);
    if (!_loseConnection) {
        ChangeTitle(error);
        _reconnectedNeeded = false;
    }
    dropLink();
}

void MainView::answerChallenge(const QString &challenge)
{
    const QString scaled = LogOnAnswer::ScaleChallenge(challenge, m_challengeFactor);
    const QString answer = LogOnAnswer::Encry4PW(_password, scaled, m_clock);
    QString message;
    if (!_reconnectedNeeded) {
        m_locationText = QStringLiteral("Connected.");
        ChangeTitle(m_locationText);
        message = MessageBuilder::LogOn(answer);
        Logger::Log(QStringLiteral("UserLogOnB64"));
    } else {
        _loseConnection = false;
        m_updateTimer->setInterval(delay);
        ChangeTitle(m_locationText);
        message = MessageBuilder::ReLogOn(answer);
        Logger::Log(QStringLiteral("UserReLogOnB64"));
    }
    send(message);
    _reconnectedNeeded = false;
}

void MainView::ChangeTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void MainView::setZipCode(const QString &zipCode)
{
    if (m_zipCode == zipCode)
        return;
    m_zipCode = zipCode;
    emit zipCodeChanged();
}

void MainView::setDemoMode(bool demoMode)
{
    if (m_demoMode == demoMode)
        return;
    m_demoMode = demoMode;
    emit demoModeChanged();
}

QList<QObject *> MainView::tiles() const
{
    QList<QObject *> tiles;
    for (const auto &tile : m_tiles)
        tiles.append(tile.get());
    return tiles;
}

void MainView::ResetLocationServers()
{
    if (m_locationServers)
        m_locationServers->Init();
}

void MainView::NavigatorLocationView(const LocationPageDetails &details)
{
    auto makeControl = [this](const QString &type) { return makeDeviceControl(type, *this, m_clock); };
    auto makeIrrigationPanel = [this] { return std::make_unique<IrrigationCaddy>(*this, m_clock); };
    m_screens.open(std::make_unique<LocationView>(*this, m_clock, details, makeControl, makeIrrigationPanel));
}

void MainView::openLocation(const QString &location)
{
    NavigatorLocationView(LocationPageDetails(location, QString()));
}

void MainView::NavigatorThermostatView(const QString &thermostatId)
{
    m_screens.open(std::make_unique<ThermostatView>(*this, thermostatId));
}

void MainView::NavigatorThermostatCoolView(const QString &thermostatId)
{
    m_screens.open(std::make_unique<ThermostatCoolView>(*this, thermostatId));
}

void MainView::NavigatorThermostatHeatView(const QString &thermostatId)
{
    m_screens.open(std::make_unique<ThermostatHeatView>(*this, thermostatId));
}

void MainView::NavigatorSetupView()
{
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

int MainView::reconnectInterval() const
{
    return m_updateTimer->interval();
}

void MainView::newLink(const QString &host, int port)
{
    dropLink();
    m_link = std::make_unique<TcpCommunicationClient>(m_linkSettings);
    connect(m_link.get(), &TcpCommunicationClient::serverStatus, this, &MainView::OnServerStatus);
    connect(m_link.get(), &TcpCommunicationClient::serverData, this, &MainView::OnServerMsg);
    connect(m_link.get(), &TcpCommunicationClient::serverError, this, &MainView::OnServerError);
    m_link->connectToServer(host, port);
}

void MainView::dropLink()
{
    if (!m_link)
        return;
    m_link->disconnect(this);
    m_link->CloseComm();
    m_link.reset();
}

void MainView::send(const QString &message)
{
    if (m_link)
        m_link->SendToServer(message);
}

void MainView::SetSwitchStatus(const QString &deviceId, const QString &value)
{
    send(MessageBuilder::SetSwitch(deviceId, value));
}

void MainView::SetDimmerStatus(const QString &deviceId, const QString &level)
{
    send(MessageBuilder::SetDimmer(deviceId, level));
}

void MainView::GetDimmerSwitchStatus(const QString &deviceId, const QString &deviceType)
{
    send(MessageBuilder::StatusRequest(deviceType, deviceId));
}

void MainView::GetFiltreteThermostatStatus(const QString &thermostatId)
{
    send(MessageBuilder::ThermostatStatusRequest(thermostatId));
}

void MainView::GetGenericOpenCloseSwitchStatus(const QString &deviceId)
{
    if (!m_link)
        return;
    const QString type = m_deviceManager ? m_deviceManager->DeviceItemType(deviceId) : DeviceType::NoDefine;
    send(MessageBuilder::StatusRequest(type, deviceId));
}

void MainView::GetGarageDoorOpenCloseSwitchStatus(const QString &deviceId)
{
    send(MessageBuilder::GarageDoorStatusRequest(deviceId));
}

void MainView::SetGenericOpenCloseSwitch(const QString &deviceId, const QString &value)
{
    if (!m_link)
        return;
    const QString type = m_deviceManager ? m_deviceManager->DeviceItemType(deviceId) : DeviceType::NoDefine;
    send(MessageBuilder::SetOpenClose(type, deviceId, value));
}

void MainView::SetGarageOpenCloseSwitch(const QString &deviceId, const QString &value)
{
    send(MessageBuilder::OperateGarageDoor(deviceId, value));
}

void MainView::SetEvent(const QString &deviceId, const QString &value)
{
    send(MessageBuilder::FireEvent(deviceId, value));
}

void MainView::GetWebCamCommand(const QString &cameraKey, const QString &commandName)
{
    send(MessageBuilder::CameraCommandRequest(cameraKey, commandName));
}

void MainView::GetWebCamCommandB64(const QString &cameraKey, const QString &commandName)
{
    send(MakeWebCamCommandB64(cameraKey, commandName));
}

QString MainView::MakeWebCamCommandB64(const QString &cameraKey, const QString &commandName) const
{
    return MessageBuilder::CameraCommandBase64Request(cameraKey, commandName);
}

void MainView::SendServerRequest(const QString &message)
{
    send(message);
}

void MainView::ProcessServerMessage(const QString &message)
{
    if (!m_webcamCommsListRequest.isEmpty())
        send(m_webcamCommsListRequest.takeLast());

    try {
        Token items(message, QStringLiteral(","));
        const Item leading(items.NextItem());
        switch (leading.Identification()) {
        case DeviceAnswer: {
            const QString type = leading.IdentificationValue();
            if (type == DeviceType::SwitchZPoll || type == DeviceType::DimmerZPoll
                || type == DeviceType::OpenCloseSwitch)
                readDeviceStatuses(items);
            else if (type == DeviceType::ThermostatRadio)
                readThermostatStatus(items);
            else if (type == DeviceType::IrrigationSwitch)
                readIrrigationStatus(items, message);
            else if (type == DeviceType::MJPEGWebCam || type == DeviceType::WebCamBase64)
                readCameraCommand(items, message);
            break;
        }
        case HouseDetails:
            takeHouseDetails(items, leading.IdentificationValue());
            break;
        case Challenge:
            answerChallenge(leading.IdentificationValue());
            break;
        default:
            break;
        }
    } catch (const std::exception &error) {
        Logger::Log(QString::fromLocal8Bit(error.what()));
    }
}

void MainView::readDeviceStatuses(Token &items)
{
    while (items.HasElements()) {
        const Item item(items.NextItem());
        const QString deviceId = item.IdentificationValue();
        if (!item.Is(RequestAction::DeviceIdentification))
            continue;
        const Item status(items.NextItem());
        if (!status.Is(RequestAction::StatusRequest))
            continue;
        std::shared_ptr<Device> device = m_deviceManager
            ? m_deviceManager->DeviceSwitchStatusChange(deviceId, status.IdentificationValue())
            : nullptr;
        emit statusChange(StatusChangeEventArgs(StatusChangeEventArgs::Status_Change, deviceId, std::move(device)));
    }
}

void MainView::readThermostatStatus(Token &items)
{
    Logger::Log(QStringLiteral("thermonstat message"));
    while (items.HasElements()) {
        const Item item(items.NextItem());
        const QString thermostatId = item.IdentificationValue();
        if (!item.Is(RequestAction::DeviceIdentification))
            continue;
        if (!Item(items.NextItem()).Is(RequestAction::StatusRequest))
            continue;
        auto thermostat = std::make_shared<Thermostat>();
        thermostat->Update(items);
        auto device = std::make_shared<Device>();
        device->AssignThermostat(std::move(thermostat));
        emit thermostatStatusChange(
            StatusChangeEventArgs(StatusChangeEventArgs::Thermostat_Status_Change, thermostatId, std::move(device)));
        return;
    }
}

void MainView::readIrrigationStatus(Token &items, const QString &message)
{
    Logger::Log(QStringLiteral("Irrigation responce"));
    try {
        while (items.HasElements()) {
            const Item item(items.NextItem());
            const QString controllerId = item.IdentificationValue();
            if (!item.Is(RequestAction::IrrigationIdentification))
                continue;
            if (!Item(items.NextItem()).Is(RequestAction::UserReLogOnB64))
                continue;
            auto controller = std::make_shared<IrrigationController>(controllerId);
            controller->UpdateStatus(message);
            auto device = std::make_shared<Device>();
            device->AssignIrrigation(std::move(controller));
            emit statusChange(
                StatusChangeEventArgs(StatusChangeEventArgs::Status_Change, controllerId, std::move(device)));
        }
    } catch (const std::exception &error) {
        Logger::Log(QStringLiteral("<Error> ") + QString::fromLocal8Bit(error.what()));
    }
}

void MainView::readCameraCommand(Token &items, const QString &message)
{
    QString cameraKey;
    while (items.HasElements()) {
        const ItemStr item(items.NextItem());
        const QString commandName = item.IdentificationValue();
        if (item.Is(RequestAction::DeviceIdentification)) {
            cameraKey = item.IdentificationValue();
            continue;
        }
        if (!item.Is(RequestAction::CameraCommandName))
            continue;
        const ItemStr value(items.NextItem());
        QString text;
        if (value.Is(RequestAction::CameraCommandPlainValue))
            text = rawTail(message, RequestAction::CameraCommandPlainValue);
        else if (value.Is(RequestAction::CameraCommandBase64))
            text = Base64::Decode(rawTail(message, RequestAction::CameraCommandBase64));
        else
            continue;
        if (m_deviceManager)
            m_deviceManager->SetWebcamsCommand(cameraKey, commandName, text);
    }
}

void MainView::takeHouseDetails(const Token &pieces, const QString &locationName)
{
    m_locationText = locationName;
    ChangeTitle(locationName);
    setZipCode(pieces.GetToken(1).value_or(QString()));
    emit weatherRefreshRequested();
    const std::optional<QString> deviceList = pieces.GetToken(2);
    if (!deviceList) {
        Logger::Log(QStringLiteral("<Error> The house details carry no device list"));
        return;
    }
    LoadDeviceXml(Base64::Decode(*deviceList));
    _reconnectedNeeded = true;
    _loseConnection = false;
}

void MainView::LoadDeviceXml(const QString &deviceListXml)
{
    m_activeXML = deviceListXml;
    m_deviceManager = std::make_unique<DeviceManager>(deviceListXml);
    emit deviceManagerChanged();
    buildGroupTiles();

    for (const QString &cameraKey : m_deviceManager->Webcams().value_or(QStringList())) {
        for (const QString &command : MessageBuilder::CameraCommandNames())
            m_webcamCommsListRequest.append(MakeWebCamCommandB64(cameraKey, command));
    }
    GetwWC();
}

void MainView::ReloadDeviceXml(const QString &deviceListXml)
{
    if (deviceListXml.isEmpty())
        return;
    m_activeXML = deviceListXml;
    buildGroupTiles();
}

void MainView::ClearLocations()
{
    if (m_groupTiles.isEmpty())
        return;
    m_groupTiles.clear();
    m_tiles.clear();
    emit groupsChanged();
}

void MainView::buildGroupTiles()
{
    m_groupTiles.clear();
    m_tiles.clear();
    if (m_deviceManager) {
        for (const QString &group : m_deviceManager->GNames()) {
            const GroupTile tile {group, m_deviceManager->GroupIdType(group)};
            Logger::Log(QStringLiteral("adding ") + group + QStringLiteral(" type[") + QString::number(tile.type)
                        + u']');
            if (std::unique_ptr<GroupLocation> made = GroupLocation::Create(*this, tile)) {
                m_groupTiles.append(tile);
                m_tiles.emplace_back(made.release());
            }
        }
    }
    emit groupsChanged();
}

void MainView::GetwWC()
{
    if (m_webcamCommsListRequest.isEmpty())
        return;
    send(m_webcamCommsListRequest.takeLast());
    m_clock.callLater(CameraRequestPacing, this, [this] { GetwWC(); });
}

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
