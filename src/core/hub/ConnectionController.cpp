#include "hub/ConnectionController.h"

#include "hub/LogOnAnswer.h"
#include "link/TcpCommunicationClient.h"
#include "log/Logger.h"
#include "protocol/MessageBuilder.h"
#include "settings/LocalStorage.h"
#include "text/TextNumber.h"
#include "time/Clock.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <utility>

namespace dalvo {

ConnectionController::ConnectionController(LocalStorage &storage, Clock &clock, qint32 challengeFactor,
                                           const LinkSettings &linkSettings, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
    , m_clock(clock)
    , m_challengeFactor(challengeFactor)
    , m_linkSettings(linkSettings)
    , m_updateTimer(clock.createTimer())
    , m_logOnDeadline(clock.createTimer())
{
    m_updateTimer->setInterval(delay);
    connect(m_updateTimer.get(), &Timer::timeout, this, &ConnectionController::onReconnectTimer);
    m_logOnDeadline->setSingleShot(true);
    m_logOnDeadline->setInterval(delay);
    connect(m_logOnDeadline.get(), &Timer::timeout, this, &ConnectionController::onLogOnDeadline);
}

ConnectionController::~ConnectionController()
{
    // Whoever hears linkDownChanged is being destroyed with the controller.
    const QSignalBlocker quiet(this);
    dropLink();
}

void ConnectionController::Start()
{
    Connect();
    m_updateTimer->start(m_updateTimer->interval());
}

void ConnectionController::Connect()
{
    _reconnectedNeeded = false;
    _loseConnection = false;
    emit locationsCleared();
    const ServerEntry active = m_storage.activeServer(LocalStorage::Secrets::Skipped);
    _ipaddress = active.host.value_or(QString());
    _port = active.port.value_or(QString());
    setDemoMode(_ipaddress.isEmpty());
    // The demo house logs on nowhere: its start does not wait for the credential store.
    _password = m_demoMode ? QString() : m_storage.activeServer().password.value_or(QString());

    if (!m_demoMode) {
        ChangeTitle(tr("Connecting to system."));
        emit weatherCleared();
        newLink(_ipaddress, TextNumber::toInt32(_port));
        return;
    }

    // An open link stays as it is, so that its messages are still handled,
    // but its log-on no longer decides the title.
    m_logOnDeadline->stop();
    ChangeTitle(QStringLiteral("..."));
    emit weatherCleared();
    emit demoHouseChosen();
}

void ConnectionController::onReconnectTimer()
{
    if (m_demoMode)
        return;
    // A general socket error is only a status and leaves the link spent: it
    // is retried like a link that is gone, or the client would wait forever.
    // A restored link waiting for its challenge is given the failure delay:
    // a slow server would otherwise never get through.
    if (_loseConnection) {
        if (!logOnUnderWay())
            reconnect();
    } else if (!m_link || !m_link->hasSocket())
        Connect();
}

void ConnectionController::onLogOnDeadline()
{
    Logger::Log(QStringLiteral("Log-on not completed within %1 s").arg(delay / 1000));
    // After a loss the next tick restores the link; otherwise the attempt failed.
    if (!_loseConnection)
        ChangeTitle(QStringLiteral("Connection failed"));
    dropLink();
}

bool ConnectionController::logOnUnderWay() const
{
    // By the time, not by the deadline's firing, so that a tick due at the
    // same moment sees the delay over whichever comes first.
    return m_link && m_link->hasSocket() && m_logOnDeadline->isActive()
        && m_clock.currentMSecsSinceEpoch() - m_connectedAt < delay;
}

void ConnectionController::onReachabilityChanged(QNetworkInformation::Reachability reachability)
{
    using Reachability = QNetworkInformation::Reachability;
    const Reachability before = std::exchange(m_reachability, reachability);
    const bool cameBack
        = reachability == Reachability::Online && before != Reachability::Online && before != Reachability::Unknown;
    // Before Start there is no tick to take.
    if (!cameBack || !m_updateTimer->isActive())
        return;
    Logger::Log(QStringLiteral("Network online"));
    m_updateTimer->start(m_updateTimer->interval());
    onReconnectTimer();
}

void ConnectionController::reconnect()
{
    newLink(_ipaddress, TextNumber::toInt32(_port));
}

void ConnectionController::OnServerStatus(const ServerCommEvent &event)
{
    const QString status = event.ServerStatus().value_or(QString());
    if (status == QLatin1String("connected")) {
        m_connectedAt = m_clock.currentMSecsSinceEpoch();
        m_logOnDeadline->start(delay);
    }
    if (status == QLatin1String("closed")) {
        if (!_reconnectedNeeded) {
            ChangeTitle(tr("Connection failed"));
            dropLink();
            _reconnectedNeeded = true;
        } else {
            ChangeTitle(tr("Lose connect.."));
            m_updateTimer->setInterval(LostConnectionDelay);
            dropLink();
            _loseConnection = true;
        }
    }
    Logger::Log(QStringLiteral("OnServerStatus ") + status);
}

void ConnectionController::OnServerMsg(ServerCommEvent &event)
{
    ReceivedMessage message = event.takeReceived();
    emit messageReceived(message);
}

void ConnectionController::OnServerError(const ServerCommEvent &event)
{
    const QString error = event.ServerError().value_or(QString());
    Logger::Log(QStringLiteral("OnServerError ") + error);
    if (!_loseConnection) {
        // The link's own failures are in the catalogue; the log keeps them as raised.
        ChangeTitle(QCoreApplication::translate("dalvo::TcpCommunicationClient", error.toUtf8().constData()));
        _reconnectedNeeded = false;
    }
    dropLink();
}

void ConnectionController::answerChallenge(const QString &challenge)
{
    const QString scaled = LogOnAnswer::ScaleChallenge(challenge, m_challengeFactor);
    const QString answer = LogOnAnswer::Encry4PW(_password, scaled, m_clock);
    QString message;
    if (!_reconnectedNeeded) {
        m_locationText = tr("Connected.");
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
    SendServerRequest(message);
    _reconnectedNeeded = false;
    setLoggedOn(true);
}

void ConnectionController::ShowLocation(const QString &locationName)
{
    m_locationText = locationName;
    ChangeTitle(locationName);
}

void ConnectionController::HouseTaken()
{
    m_logOnDeadline->stop();
    _reconnectedNeeded = true;
    _loseConnection = false;
}

void ConnectionController::ChangeTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void ConnectionController::setDemoMode(bool demoMode)
{
    if (m_demoMode == demoMode)
        return;
    const bool wasDown = linkDown();
    m_demoMode = demoMode;
    emit demoModeChanged();
    if (linkDown() != wasDown)
        emit linkDownChanged();
}

void ConnectionController::setLoggedOn(bool loggedOn)
{
    if (m_loggedOn == loggedOn)
        return;
    const bool wasDown = linkDown();
    m_loggedOn = loggedOn;
    if (linkDown() != wasDown)
        emit linkDownChanged();
}

int ConnectionController::reconnectInterval() const
{
    return m_updateTimer->interval();
}

void ConnectionController::newLink(const QString &host, int port)
{
    dropLink();
    m_link = std::make_unique<TcpCommunicationClient>(m_linkSettings);
    connect(m_link.get(), &TcpCommunicationClient::serverStatus, this, &ConnectionController::OnServerStatus);
    connect(m_link.get(), &TcpCommunicationClient::serverData, this, &ConnectionController::OnServerMsg);
    connect(m_link.get(), &TcpCommunicationClient::serverError, this, &ConnectionController::OnServerError);
    m_link->connectToServer(host, port);
}

void ConnectionController::dropLink()
{
    m_logOnDeadline->stop();
    setLoggedOn(false);
    if (!m_link)
        return;
    m_link->disconnect(this);
    m_link->CloseComm();
    m_link.reset();
}

void ConnectionController::SendServerRequest(const QString &message)
{
    if (m_link)
        m_link->SendToServer(message);
}

} // namespace dalvo
