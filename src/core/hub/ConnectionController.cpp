#include "hub/ConnectionController.h"

#include "hub/LogOnAnswer.h"
#include "link/TcpCommunicationClient.h"
#include "log/Logger.h"
#include "protocol/MessageBuilder.h"
#include "settings/LocalStorage.h"
#include "text/TextNumber.h"
#include "time/Clock.h"

#include <QCoreApplication>

namespace dalvo {

ConnectionController::ConnectionController(LocalStorage &storage, Clock &clock, qint32 challengeFactor,
                                           const LinkSettings &linkSettings, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
    , m_clock(clock)
    , m_challengeFactor(challengeFactor)
    , m_linkSettings(linkSettings)
    , m_updateTimer(clock.createTimer())
{
    m_updateTimer->setInterval(delay);
    connect(m_updateTimer.get(), &Timer::timeout, this, &ConnectionController::onReconnectTimer);
}

ConnectionController::~ConnectionController()
{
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
    const ServerEntry active = m_storage.activeServer();
    _ipaddress = active.host.value_or(QString());
    _port = active.port.value_or(QString());
    _password = active.password.value_or(QString());
    setDemoMode(_ipaddress.isEmpty());

    if (!m_demoMode) {
        ChangeTitle(tr("Connecting to system."));
        emit weatherCleared();
        newLink(_ipaddress, TextNumber::toInt32(_port));
        return;
    }

    // An open link stays as it is, so that its messages are still handled.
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
    if (_loseConnection)
        reconnect();
    else if (!m_link || !m_link->hasSocket())
        Connect();
}

void ConnectionController::reconnect()
{
    newLink(_ipaddress, TextNumber::toInt32(_port));
}

void ConnectionController::OnServerStatus(const ServerCommEvent &event)
{
    const QString status = event.ServerStatus().value_or(QString());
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

void ConnectionController::OnServerMsg(const ServerCommEvent &event)
{
    emit messageReceived(event.ServerMessage().value_or(QString()));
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
}

void ConnectionController::ShowLocation(const QString &locationName)
{
    m_locationText = locationName;
    ChangeTitle(locationName);
}

void ConnectionController::HouseTaken()
{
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
    m_demoMode = demoMode;
    emit demoModeChanged();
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
