/*
 * Plays the server's part on one client connection. A random challenge goes out first; incoming
 * bytes are then cut into messages at each '^'. Until a log-on is accepted the messages go to the
 * log-on check, afterwards to the shared house state, whose answers return on the same socket. The
 * fault switches in the settings bend this path at fixed points, and once the session is closing
 * it takes no further message from its buffer.
 */
#include "SimSession.h"

#include "HouseState.h"
#include "LogOnCheck.h"
#include "SimLog.h"
#include "protocol/DeviceType.h"
#include "protocol/Item.h"
#include "protocol/RequestAction.h"
#include "protocol/Token.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <limits>

namespace dalvo::sim {

namespace {

// Camera command values may be credentials: the log shows only their names.
QString withoutCameraValue(const QString &answer)
{
    // Cuts off everything behind the marker, not only the one value: "1=5,10011=abc,7=1" is logged
    // as "1=5,10011=...".
    for (const QLatin1String marker : {QLatin1String(",10011="), QLatin1String(",10012=")}) {
        const qsizetype at = answer.indexOf(marker);
        if (at >= 0)
            return answer.left(at + marker.size()) + QStringLiteral("...");
    }
    return answer;
}

const QByteArray StartMarker = QByteArrayLiteral("!@~");
constexpr char EndMarker = '^';

} // namespace

SimSession::SimSession(QTcpSocket *socket, int number, HouseState &house, const SessionSettings &settings,
                       QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_number(number)
    , m_house(house)
    , m_settings(settings)
{
    // The socket becomes a child of the session and is deleted with it.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &SimSession::receive);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        log(QStringLiteral("disconnected"));
        emit finished();
    });
    start();
}

void SimSession::log(const QString &line) const
{
    SimLog::write(QStringLiteral("[%1] ").arg(m_number) + line);
}

void SimSession::start()
{
    log(QStringLiteral("connected from %1:%2").arg(m_socket->peerAddress().toString()).arg(m_socket->peerPort()));
    if (m_settings.noChallenge) {
        log(QStringLiteral("no challenge sent (fault switch)"));
        return;
    }
    // The upper bound is exclusive and the lower is 1, so a challenge is never 0. An empty
    // m_challenge means that none was sent.
    m_challenge = qint32(QRandomGenerator::global()->bounded(1, std::numeric_limits<qint32>::max()));
    send(QStringLiteral("5=%1").arg(*m_challenge));
    log(QStringLiteral("challenge sent"));
}

// Callers pass the text without its end marker, which is added here.
void SimSession::send(const QString &message)
{
    // The client reads every byte as one character.
    m_socket->write(message.toLatin1() + EndMarker);
}

void SimSession::receive()
{
    // A read may end inside a message or hold several. From "5=1^6=" the first message is handled,
    // and "6=" stays in the buffer until the next read brings its end marker.
    m_buffer += m_socket->readAll();
    qsizetype end;
    // Handling a message may close the session, so the flag is tested before each further one.
    while (!m_closing && (end = m_buffer.indexOf(EndMarker)) >= 0) {
        QByteArray raw = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        // The start marker is optional; a message without it is handled the same way.
        if (raw.startsWith(StartMarker))
            raw.remove(0, StartMarker.size());
        if (raw.isEmpty())
            continue;
        // Log-on messages and ignored ones count too, empty ones do not. With closeAfter at 3, the
        // third message is still handled and the close follows it.
        ++m_received;
        handle(QString::fromUtf8(raw));
        if (!m_closing && m_settings.closeAfter > 0 && m_received >= m_settings.closeAfter)
            close(QStringLiteral("closing after %1 messages (fault switch)").arg(m_received));
    }
}

void SimSession::handle(const QString &message)
{
    if (!m_loggedOn) {
        logOn(message);
        return;
    }
    // A log-on message carries the password: never log it.
    const Token token(message, QStringLiteral(","));
    if (Item(token.GetToken(0).value_or(QString())).IdentificationValue() == DeviceType::System) {
        log(QStringLiteral("ignored: log-on after log-on"));
        return;
    }
    log(QStringLiteral("received %1").arg(SimLog::printable(message)));
    if (m_settings.stall) {
        log(QStringLiteral("not answering (fault switch)"));
        return;
    }
    // Each answer goes out as a message of its own, in the order the house gives them.
    for (const QString &answer : m_house.answer(message)) {
        send(answer);
        log(QStringLiteral("sent %1").arg(SimLog::printable(withoutCameraValue(answer))));
    }
}

// Tells three cases apart: a message that is no log-on is ignored and leaves the session open, a
// log-on that fails closes it, and one that passes opens the way to the house state.
void SimSession::logOn(const QString &message)
{
    // NextItem() is called twice in order: the first item must name the system device type, the
    // second must carry one of the two log-on ids.
    Token token(message, QStringLiteral(","));
    const Item leader(token.NextItem());
    const Item answer(token.NextItem());
    const bool isLogOn = leader.Identification() == 1 && leader.IdentificationValue() == DeviceType::System
        && (answer.Identification() == RequestAction::UserLogOnB64.toInt()
            || answer.Identification() == RequestAction::UserReLogOnB64.toInt());
    // A client sends what it still had queued for its last server before it
    // answers the challenge: not answered, and no reason to refuse.
    if (!isLogOn) {
        log(QStringLiteral("ignored before log-on: a message that is no log-on"));
        return;
    }
    if (!m_challenge) {
        close(QStringLiteral("log-on refused: no challenge was sent"));
        return;
    }
    // The answer keeps its "=" padding: take the raw text after the id.
    const QString answerItem = token.GetToken(1).value_or(QString());
    // Only the first "=" separates: "7=QUJDRA==" gives "QUJDRA==". Without any "=" the search
    // gives -1 and the whole item is taken.
    const QString encoded = answerItem.mid(answerItem.indexOf(u'=') + 1);
    const LogOnCheck::Verdict verdict
        = LogOnCheck::check(encoded, *m_challenge, m_settings.challengeFactor, m_settings.password);
    if (verdict != LogOnCheck::Verdict::Accepted) {
        close(QStringLiteral("log-on refused: ") + LogOnCheck::describe(verdict));
        return;
    }
    m_loggedOn = true;
    // A restored connection differs from a new one in the log line only; both get the house
    // details.
    const bool restored = answer.Identification() == RequestAction::UserReLogOnB64.toInt();
    log(restored ? QStringLiteral("log-on accepted (restored connection)")
                 : QStringLiteral("log-on accepted (new connection)"));
    send(m_house.house().detailsMessage());
    log(QStringLiteral("house details sent: %1, %2 devices")
            .arg(SimLog::printable(m_house.house().name()), QString::number(m_house.house().devices().size())));
    if (m_settings.garbage)
        sendGarbage();
    // The switch takes effect in handle(), which returns before it asks the house.
    if (m_settings.stall)
        log(QStringLiteral("stalling: no more answers (fault switch)"));
}

void SimSession::sendGarbage()
{
    // High bytes only: no digit, comma or end marker, so the client reads a
    // message of kind 0. Then an empty message and two of unknown kinds.
    QByteArray noise(48, '\0');
    // The upper bound is exclusive, so the bytes run from 0x80 to 0xFF.
    for (char &byte : noise)
        byte = char(QRandomGenerator::global()->bounded(0x80, 0x100));
    // Written straight to the socket, because send() takes text and these are raw bytes.
    m_socket->write(noise + EndMarker);
    m_socket->write(QByteArrayLiteral("^1=999,200000=1,10001=1^3=junk,,==,^"));
    log(QStringLiteral("garbage sent (fault switch)"));
}

void SimSession::close(const QString &why)
{
    // Set before anything else, so that receive() stops after the current message even if more are
    // buffered.
    m_closing = true;
    log(why);
    // Whatever was written still goes out before the close.
    m_socket->disconnectFromHost();
}

} // namespace dalvo::sim
