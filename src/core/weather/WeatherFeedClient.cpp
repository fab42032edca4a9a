/*
 * Runs a fetch as a chain of two requests: GetWoeid sends the place lookup, xmlLoaded takes the
 * place from its answer and sends the feed request, and WeatherLoaded parses that answer into a
 * new record. At most one request runs at a time; m_reply, m_handler and m_answer belong to it,
 * and endFetch resets all three together. Errors met while reading an answer are logged here and
 * do not reach the caller.
 */
#include "weather/WeatherFeedClient.h"

#include "log/Logger.h"
#include "time/Clock.h"
#include "weather/WeatherError.h"
#include "weather/WeatherServices.h"
#include "weather/WeatherXml.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

namespace dalvo {

namespace {

// A base address followed by a path that is already percent-encoded.
QUrl below(const QString &base, const QString &encodedPath)
{
    QString prefix = base;
    // Trailing slashes go, so that a base path "/a/" with "/forecastrss" gives "/a/forecastrss"
    // and not a double slash.
    while (prefix.endsWith(u'/'))
        prefix.chop(1);
    QUrl url(prefix);
    // The existing path is taken in encoded form and the result set in tolerant mode, so escapes
    // such as "%27" are kept and not encoded a second time.
    url.setPath(url.path(QUrl::FullyEncoded) + encodedPath, QUrl::TolerantMode);
    return url;
}

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void logError(const QString &message)
{
    Logger::Log(QStringLiteral("<Error> ") + message);
}

} // namespace

WeatherFeedClient::WeatherFeedClient(WeatherServices &services, Clock &clock, WeatherFeedParser::DayNames dayNames,
                                     QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_clock(clock)
    , m_dayNames(dayNames)
{
}

// Ends a running request while the members its slots use still exist.
WeatherFeedClient::~WeatherFeedClient()
{
    endFetch();
}

bool WeatherFeedClient::configured() const
{
    return m_services.settings().complete();
}

void WeatherFeedClient::GetWoeid(const QString &zipCode)
{
    // Comes before the check, so the previous fetch is dropped even when no new one can be sent.
    endFetch();
    if (!m_services.ready())
        return;
    // The postal code is the user's server's text: encoded, it cannot end
    // the path or start a query of its own.
    QUrl url = below(m_services.settings().placeLookupUrl,
                     QStringLiteral("/v1/places.q('") + encoded(zipCode) + QStringLiteral("')"));
    url.setQuery(QStringLiteral("appid=") + m_services.settings().applicationKey);
    send(url, &WeatherFeedClient::xmlLoaded);
    emit fetchStarted(zipCode);
}

void WeatherFeedClient::xmlLoaded(const QByteArray &answer)
{
    QString placeId;
    try {
        // The first place found, and its first field.
        const WeatherXml::Element places = WeatherXml::read(answer);
        // The field is a reference into the parsed tree, which lives only inside the try block;
        // placeId outside it keeps a copy of the text.
        const WeatherXml::Element &field = places.firstChild().firstChild();
        if (!field.exists())
            throw WeatherError(QStringLiteral("The place lookup found no place for the postal code"));
        placeId = field.trimmedText();
    } catch (const WeatherError &error) {
        logError(error.message());
        return;
    }
    // Checked again, since time has passed since the lookup was sent.
    if (!m_services.ready())
        return;
    // The identifier comes from outside: encoded, it stays one query value.
    QUrl url = below(m_services.settings().feedUrl, QStringLiteral("/forecastrss"));
    url.setQuery(QStringLiteral("w=") + encoded(placeId));
    send(url, &WeatherFeedClient::WeatherLoaded);
}

void WeatherFeedClient::WeatherLoaded(const QByteArray &answer)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.currentMSecsSinceEpoch(), Qt::UTC);
    // A new record replaces the old one before the parse starts, because the display signals make
    // their receivers read it midway. After an error it stays, filled as far as the parse came.
    m_weather.emplace(now);
    const WeatherFeedParser::DisplayPoints display {
        [this] { emit currentConditionsParsed(); },
        [this] { emit pictureParsed(); },
        [this] { emit forecastParsed(); },
    };
    try {
        WeatherFeedParser::parse(answer, *m_weather, now, m_dayNames, display);
    } catch (const WeatherError &error) {
        logError(error.message());
    }
}

void WeatherFeedClient::failure()
{
    endFetch();
}

void WeatherFeedClient::send(const QUrl &url, AnswerHandler handler)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeout);
    m_reply.reset(m_services.network().get(request));
    m_handler = handler;
    connect(m_reply.get(), &QNetworkReply::readyRead, this, &WeatherFeedClient::readAnswer);
    connect(m_reply.get(), &QNetworkReply::finished, this, &WeatherFeedClient::answerFinished);
}

void WeatherFeedClient::readAnswer()
{
    // Asks for at most one byte over the limit. An answer of exactly 1048576 bytes passes, while
    // byte 1048577 proves it too large without buffering the rest.
    m_answer += m_reply->read(MaxAnswerSize + 1 - m_answer.size());
    if (m_answer.size() > MaxAnswerSize) {
        logError(QStringLiteral("A weather answer larger than 1 MiB is refused"));
        endFetch();
    }
}

void WeatherFeedClient::answerFinished()
{
    // Fetches what is left in the reply. This can hit the size limit, and endFetch has then
    // already cleared m_reply.
    readAnswer();
    if (!m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        failure();
        return;
    }
    // Answer and handler are taken out first because endFetch clears both members. The fetch must
    // end before the handler runs: xmlLoaded sends the next request, which a later endFetch would
    // abort.
    const QByteArray answer = std::exchange(m_answer, {});
    const AnswerHandler handler = m_handler;
    endFetch();
    (this->*handler)(answer);
}

void WeatherFeedClient::endFetch()
{
    if (m_reply) {
        // Aborting finishes the reply at once; nothing of it may arrive here.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply.reset();
    }
    m_handler = nullptr;
    m_answer.clear();
}

} // namespace dalvo
