#pragma once

#include "devices/DeviceManager.h"
#include "devices/LocationPageDetails.h"
#include "home/GroupLocation.h"
#include "home/LocationServers.h"
#include "home/ScaleRule.h"
#include "hub/StatusChangeEventArgs.h"
#include "lifetime/DeleteLater.h"
#include "link/LinkSettings.h"
#include "screens/ScreenStack.h"
#include "thermostat/ThermostatCommandSink.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace dalvo {

class Clock;
class LocalStorage;
class ServerCommEvent;
class TcpCommunicationClient;
class Timer;
class Token;

// A group of the house that gets a tile on the home screen.
struct GroupTile
{
    static constexpr int ThermostatGroup = 1;

    QString name;
    int type = 0;

    bool operator==(const GroupTile &) const = default;
};

// The hub: owns the connection to the active home server, logs on, reconnects,
// dispatches what the server sends, offers every request to the server and
// keeps the house's device list and the tiles the home screen shows.
class MainView final : public QObject, public ThermostatCommandSink
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString zipCode READ zipCode WRITE setZipCode NOTIFY zipCodeChanged)
    Q_PROPERTY(bool demoMode READ IsDemoMode NOTIFY demoModeChanged)
    Q_PROPERTY(dalvo::ScreenStack *screens READ screens CONSTANT)
    // The group tiles, in the order they stand on the strip.
    Q_PROPERTY(QList<QObject *> tiles READ tiles NOTIFY groupsChanged)
    Q_PROPERTY(dalvo::LocationServers *locationServers READ locationServers NOTIFY locationServersChanged)
    Q_PROPERTY(dalvo::ScaleRule *scaleRule READ scaleRule CONSTANT)

public:
    static constexpr int delay = 60000;
    static constexpr int LostConnectionDelay = 3000;
    static constexpr int CameraRequestPacing = 10;

    MainView(LocalStorage &storage, Clock &clock, qint32 challengeFactor, const LinkSettings &linkSettings = {},
             QObject *parent = nullptr);
    ~MainView() override;

    // The process-wide hub; none before Start.
    static MainView *MainViewObject();

    // Opens the log, becomes the process-wide hub, connects and starts the
    // reconnect timer.
    void Start();
    Q_INVOKABLE void Connect();

    DeviceManager *DManager() const { return m_deviceManager.get(); }
    LocalStorage &LStorage() const { return m_storage; }
    bool IsDemoMode() const { return m_demoMode; }
    // The screens opened over the home screen.
    ScreenStack *screens() { return &m_screens; }
    QList<QObject *> tiles() const;
    LocationServers *locationServers() const { return m_locationServers.get(); }
    ScaleRule *scaleRule() { return &m_scaleRule; }
    // The height the strip gives its tiles; the selector is made for it at Start.
    Q_INVOKABLE void setStripHeight(qreal height) { m_stripHeight = height; }
    // Rebuilds the server selector from the stored list.
    Q_INVOKABLE void ResetLocationServers();

    // Screens opened on top of the home screen.
    void NavigatorLocationView(const LocationPageDetails &details);
    // A location button's tap: its label names the location.
    Q_INVOKABLE void openLocation(const QString &location);
    Q_INVOKABLE void NavigatorThermostatView(const QString &thermostatId);
    Q_INVOKABLE void NavigatorThermostatCoolView(const QString &thermostatId);
    Q_INVOKABLE void NavigatorThermostatHeatView(const QString &thermostatId);
    Q_INVOKABLE void NavigatorSetupView();
    Q_INVOKABLE void NavigatorMessageView(const QString &text);
    Q_INVOKABLE void NavigatorDebugView(const QString &text = QString());

    QString title() const { return m_title; }
    Q_INVOKABLE void ChangeTitle(const QString &title);
    QString LocationText() const { return m_locationText; }
    QString zipCode() const { return m_zipCode; }
    void setZipCode(const QString &zipCode);
    const QList<GroupTile> &groupTiles() const { return m_groupTiles; }
    Q_INVOKABLE QString activeXML() const { return m_activeXML; }
    // Camera command requests not yet sent, oldest first.
    const QStringList &WebcamCommsListRequest() const { return m_webcamCommsListRequest; }
    bool hasLink() const { return m_link != nullptr; }
    int reconnectInterval() const;

    // Requests to the server; without a link they do nothing.
    Q_INVOKABLE void SetSwitchStatus(const QString &deviceId, const QString &value);
    Q_INVOKABLE void SetDimmerStatus(const QString &deviceId, const QString &level);
    Q_INVOKABLE void GetDimmerSwitchStatus(const QString &deviceId, const QString &deviceType);
    Q_INVOKABLE void GetFiltreteThermostatStatus(const QString &thermostatId);
    Q_INVOKABLE void GetGenericOpenCloseSwitchStatus(const QString &deviceId);
    Q_INVOKABLE void GetGarageDoorOpenCloseSwitchStatus(const QString &deviceId);
    Q_INVOKABLE void SetGenericOpenCloseSwitch(const QString &deviceId, const QString &value);
    Q_INVOKABLE void SetGarageOpenCloseSwitch(const QString &deviceId, const QString &value);
    Q_INVOKABLE void SetEvent(const QString &deviceId, const QString &value);
    Q_INVOKABLE void GetWebCamCommand(const QString &cameraKey, const QString &commandName);
    Q_INVOKABLE void GetWebCamCommandB64(const QString &cameraKey, const QString &commandName);
    QString MakeWebCamCommandB64(const QString &cameraKey, const QString &commandName) const;
    void SendServerRequest(const QString &message) override;

    void ProcessServerMessage(const QString &message);

    void LoadDeviceXml(const QString &deviceListXml);
    // The home screen calls it on every resize.
    Q_INVOKABLE void ReloadDeviceXml(const QString &deviceListXml);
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
    // The weather strip empties itself, or fetches the weather for zipCode.
    void weatherCleared();
    void weatherRefreshRequested();
    void statusChange(const dalvo::StatusChangeEventArgs &event);
    void thermostatStatusChange(const dalvo::StatusChangeEventArgs &event);

private:
    void onReconnectTimer();
    void reconnect();
    void OnServerStatus(const ServerCommEvent &event);
    void OnServerMsg(const ServerCommEvent &event);
    void OnServerError(const ServerCommEvent &event);
    void answerChallenge(const QString &challenge);
    void takeHouseDetails(const Token &pieces, const QString &locationName);

    void readDeviceStatuses(Token &items);
    void readThermostatStatus(Token &items);
    void readIrrigationStatus(Token &items, const QString &message);
    void readCameraCommand(Token &items, const QString &message);

    void newLink(const QString &host, int port);
    void dropLink();
    void send(const QString &message);
    void setDemoMode(bool demoMode);
    void buildGroupTiles();
    void GetwWC();

    LocalStorage &m_storage;
    Clock &m_clock;
    const qint32 m_challengeFactor;
    const LinkSettings m_linkSettings;
    std::unique_ptr<TcpCommunicationClient> m_link;
    std::unique_ptr<Timer> m_updateTimer;
    std::unique_ptr<DeviceManager> m_deviceManager;

    QString _ipaddress;
    QString _port;
    QString _password;
    bool m_demoMode = true;
    bool _reconnectedNeeded = false;
    bool _loseConnection = false;
    QString m_locationText;
    QString m_title;
    QString m_zipCode;
    QString m_activeXML;
    QList<GroupTile> m_groupTiles;
    // The UI may still hold a tile that is replaced, so tiles go later.
    std::vector<std::unique_ptr<GroupLocation, DeleteLater>> m_tiles;
    std::unique_ptr<LocationServers> m_locationServers;
    qreal m_stripHeight = LocationServers::CreatedHeight;
    ScaleRule m_scaleRule;
    QStringList m_webcamCommsListRequest;
    ScreenStack m_screens;
};

} // namespace dalvo
