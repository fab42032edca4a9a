#pragma once

#include "devices/DeviceManager.h"
#include "devices/LocationPageDetails.h"
#include "home/GroupLocation.h"
#include "home/GroupTile.h"
#include "home/GroupTileModel.h"
#include "home/LocationServers.h"
#include "home/ScaleRule.h"
#include "house/HouseAccess.h"
#include "house/Navigator.h"
#include "house/ServerConnector.h"
#include "house/StatusFeed.h"
#include "hub/CameraCommandQueue.h"
#include "hub/ConnectionController.h"
#include "hub/MessageDispatch.h"
#include "link/LinkSettings.h"
#include "screens/ScreenStack.h"
#include "weather/Weather.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>

#include <memory>

namespace dalvo {

class Clock;
class LocalStorage;
class WeatherServices;

// The hub: the facade of the connection to the active home server, the
// dispatch of what the server sends and the camera command queue; it offers
// every request to the server, keeps the house's device list and the tiles
// the home screen shows, and opens the screens.
class MainView final : public StatusFeed,
                       public HouseAccess,
                       public Navigator,
                       public ServerConnector,
                       private MessageDispatch::Receiver
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString zipCode READ zipCode WRITE setZipCode NOTIFY zipCodeChanged)
    Q_PROPERTY(bool demoMode READ IsDemoMode NOTIFY demoModeChanged)
    // The status feed's, named here for QML, which reads no second base.
    Q_PROPERTY(bool linkDown READ linkDown NOTIFY linkDownChanged)
    Q_PROPERTY(dalvo::ScreenStack *screens READ screens CONSTANT)
    // The group tiles, in the order they stand on the strip.
    Q_PROPERTY(dalvo::GroupTileModel *tiles READ tileModel CONSTANT)
    Q_PROPERTY(dalvo::LocationServers *locationServers READ locationServers NOTIFY locationServersChanged)
    Q_PROPERTY(dalvo::ScaleRule *scaleRule READ scaleRule CONSTANT)
    // The weather strip of the header; none until the hub has weather services.
    Q_PROPERTY(dalvo::Weather *weather READ weather NOTIFY weatherChanged)

public:
    static constexpr int delay = ConnectionController::delay;
    static constexpr int LostConnectionDelay = ConnectionController::LostConnectionDelay;
    static constexpr int CameraRequestPacing = CameraCommandQueue::Pacing;

    MainView(LocalStorage &storage, Clock &clock, qint32 challengeFactor, const LinkSettings &linkSettings = {},
             QObject *parent = nullptr);
    ~MainView() override;

    // The process-wide hub; none before Start.
    static MainView *MainViewObject();

    // Opens the log, becomes the process-wide hub, connects and starts the
    // reconnect timer.
    void Start();
    void Connect() override;

    DeviceManager *DManager() const override { return m_deviceManager.get(); }
    LocalStorage &LStorage() const override { return m_storage; }
    bool IsDemoMode() const override { return m_connection.IsDemoMode(); }
    // The screens opened over the home screen.
    ScreenStack *screens() { return &m_screens; }
    QList<GroupLocation *> tiles() const { return m_tiles.tiles(); }
    GroupTileModel *tileModel() { return &m_tiles; }
    LocationServers *locationServers() const { return m_locationServers.get(); }
    ScaleRule *scaleRule() { return &m_scaleRule; }
    // The height the strip gives its tiles; the selector is made for it at Start.
    Q_INVOKABLE void setStripHeight(qreal height) { m_stripHeight = height; }
    // The strip and the forecast screens fetch through these; they must
    // outlive the hub. Makes the strip, which then follows the postal code,
    // weatherCleared and weatherRefreshRequested.
    void useWeather(WeatherServices &services);
    Weather *weather() const { return m_weather.get(); }
    // Rebuilds the server selector from the stored list.
    void ResetLocationServers();

    // Screens opened on top of the home screen.
    void NavigatorLocationView(const LocationPageDetails &details) override;
    // A location button's tap: its label names the location.
    Q_INVOKABLE void openLocation(const QString &location);
    void NavigatorThermostatView(const QString &thermostatId) override;
    void NavigatorThermostatCoolView(const QString &thermostatId) override;
    void NavigatorThermostatHeatView(const QString &thermostatId) override;
    // Opens nothing while the hub has no weather services.
    void NavigatorWeatherForecastView(const QString &zipCode) override;
    void NavigatorFullVideoView(const QString &deviceId) override;
    Q_INVOKABLE void NavigatorSetupView();
    Q_INVOKABLE void NavigatorMessageView(const QString &text);
    Q_INVOKABLE void NavigatorDebugView(const QString &text = QString());

    QString title() const { return m_connection.title(); }
    void ChangeTitle(const QString &title);
    QString LocationText() const { return m_connection.LocationText(); }
    QString zipCode() const { return m_zipCode; }
    void setZipCode(const QString &zipCode);
    const QList<GroupTile> &groupTiles() const { return m_groupTiles; }
    Q_INVOKABLE QString activeXML() const { return QString::fromUtf8(m_activeXML); }
    // Camera command requests not yet sent, oldest first.
    const QStringList &WebcamCommsListRequest() const { return m_cameraCommands.WebcamCommsListRequest(); }
    bool hasLink() const { return m_connection.hasLink(); }
    bool linkDown() const override { return m_connection.linkDown(); }
    int reconnectInterval() const { return m_connection.reconnectInterval(); }
    // The platform's report of the network, for the connection.
    void onReachabilityChanged(QNetworkInformation::Reachability reachability)
    {
        m_connection.onReachabilityChanged(reachability);
    }

    // Requests to the server (the named ones are HouseAccess's); without a link they do nothing.
    QString MakeWebCamCommandB64(const QString &cameraKey, const QString &commandName) const;
    void SendServerRequest(const QString &message) override;
    // While the link is down the command is dropped and commandNotSent says so.
    bool SendCommand(const QString &message) override;

    // A queued camera command goes out first. A house message is let go as
    // soon as its list is decoded.
    void ProcessServerMessage(ReceivedMessage message);
    void ProcessServerMessage(const QString &message);

    // A list that cannot be read keeps the current house.
    void LoadDeviceXml(const QString &deviceListXml);
    // The same of the list's UTF-8.
    void LoadDeviceXml(const QByteArray &deviceListXml);
    Q_INVOKABLE void ReloadDeviceXml(const QString &deviceListXml);
    // ReloadDeviceXml(activeXML()), which the home screen calls on every
    // resize, without taking a big house's list through 16-bit text and back.
    Q_INVOKABLE void ReloadActiveDeviceXml();
    void ClearLocations();

    // The built-in house of the demo mode.
    static QString DemoDeviceList();

signals:
    void titleChanged();
    void zipCodeChanged();
    void groupsChanged();
    void demoModeChanged();
    void deviceManagerChanged();
    void locationServersChanged();
    void weatherChanged();
    // The weather strip empties itself, or fetches the weather for zipCode.
    void weatherCleared();
    void weatherRefreshRequested();
    // A press's command was dropped: the link is down.
    void commandNotSent();

private:
    DeviceManager *devices() const override { return m_deviceManager.get(); }
    void broadcastStatus(const StatusChangeEventArgs &event) override;
    void broadcastThermostatStatus(const StatusChangeEventArgs &event) override;
    void takeHouseDetails(ReceivedMessage &message, const QString &locationName) override;
    void answerChallenge(const QString &challenge) override;

    void showDemoHouse();
    void buildGroupTiles();

    LocalStorage &m_storage;
    Clock &m_clock;
    ConnectionController m_connection;
    MessageDispatch m_dispatch;
    CameraCommandQueue m_cameraCommands;
    std::unique_ptr<DeviceManager> m_deviceManager;

    QString m_zipCode;
    // As UTF-8: half the size of its text.
    QByteArray m_activeXML;
    QList<GroupTile> m_groupTiles;
    GroupTileModel m_tiles;
    std::unique_ptr<LocationServers> m_locationServers;
    qreal m_stripHeight = LocationServers::CreatedHeight;
    ScaleRule m_scaleRule;
    WeatherServices *m_weatherServices = nullptr;
    std::unique_ptr<Weather> m_weather;
    // Camera requests go straight to the cameras.
    QNetworkAccessManager m_cameraNetwork;
    ScreenStack m_screens;
};

} // namespace dalvo
