#pragma once

#include "house/RequestSink.h"
#include "link/LinkSettings.h"
#include "link/ReceivedMessage.h"

#include <QNetworkInformation>
#include <QObject>
#include <QString>

#include <memory>

namespace dalvo {

class Clock;
class LocalStorage;
class ServerCommEvent;
class TcpCommunicationClient;
class Timer;

// The connection to the active home server: it connects, or settles on the
// demo house when no server is set, answers the log-on challenge, keeps the
// title the home screen shows, and retries every minute after a failure and
// every 3 s after the connection to a known house is lost. A link that has
// connected gets the failure delay to reach the house details: a server that
// never speaks, or answers the log-on with anything else, fails the attempt.
class ConnectionController final : public QObject, public RequestSink
{
    Q_OBJECT
public:
    static constexpr int delay = 60000;
    static constexpr int LostConnectionDelay = 3000;

    ConnectionController(LocalStorage &storage, Clock &clock, qint32 challengeFactor,
                         const LinkSettings &linkSettings = {}, QObject *parent = nullptr);
    ~ConnectionController() override;

    // Connects and starts the reconnect timer.
    void Start();
    // Reads the active server from the store again and connects to it.
    void Connect();
    // Without a link the message is dropped.
    void SendServerRequest(const QString &message) override;
    void answerChallenge(const QString &challenge);
    // The house details name the house: the title from now on.
    void ShowLocation(const QString &locationName);
    // The house's device list is read: a close from now on is a loss, and
    // the link restored logs on again.
    void HouseTaken();

    QString title() const { return m_title; }
    void ChangeTitle(const QString &title);
    QString LocationText() const { return m_locationText; }
    bool IsDemoMode() const { return m_demoMode; }
    bool hasLink() const { return m_link != nullptr; }
    // A server is set and not logged on to: from each new link until its
    // challenge is answered, and from its loss or failure on.
    bool linkDown() const { return !m_demoMode && !m_loggedOn; }
    int reconnectInterval() const;
    // The network coming back online (from a state known to be worse, not
    // the first report) is taken as the reconnect timer's next tick, at once;
    // the timer keeps its period from there.
    void onReachabilityChanged(QNetworkInformation::Reachability reachability);

signals:
    void titleChanged();
    void demoModeChanged();
    void linkDownChanged();
    void weatherCleared();
    // Connect drops what was shown of the house so far.
    void locationsCleared();
    // Connect found no server set: the hub shows the demo house.
    void demoHouseChosen();
    // The receiver may take the message: nothing reads it after.
    void messageReceived(dalvo::ReceivedMessage &message);

private:
    void onReconnectTimer();
    void onLogOnDeadline();
    // Connected and not yet through to the house details, within the delay.
    bool logOnUnderWay() const;
    void reconnect();
    void OnServerStatus(const ServerCommEvent &event);
    void OnServerMsg(ServerCommEvent &event);
    void OnServerError(const ServerCommEvent &event);
    void newLink(const QString &host, int port);
    void dropLink();
    void setDemoMode(bool demoMode);
    // Both change linkDown.
    void setLoggedOn(bool loggedOn);

    LocalStorage &m_storage;
    Clock &m_clock;
    const qint32 m_challengeFactor;
    const LinkSettings m_linkSettings;
    std::unique_ptr<TcpCommunicationClient> m_link;
    std::unique_ptr<Timer> m_updateTimer;
    // Runs from the link's "connected" until the house details are taken.
    std::unique_ptr<Timer> m_logOnDeadline;
    qint64 m_connectedAt = 0;

    QString _ipaddress;
    QString _port;
    QString _password;
    bool m_demoMode = true;
    bool m_loggedOn = false;
    bool _reconnectedNeeded = false;
    bool _loseConnection = false;
    QNetworkInformation::Reachability m_reachability = QNetworkInformation::Reachability::Unknown;
    QString m_locationText;
    QString m_title;
};

} // namespace dalvo
