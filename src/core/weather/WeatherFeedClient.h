#pragma once

#include "lifetime/DeleteLater.h"
#include "weather/WeatherFeedParser.h"
#include "weather/WeatherObj.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QNetworkReply;
class QUrl;

namespace dalvo {

class Clock;
class WeatherServices;

// Fetches the weather of a postal code in two requests, the place lookup
// and the feed, and parses the feed. Only the newest fetch counts: a new one
// drops the one before it, whose answers then never arrive.
class WeatherFeedClient final : public QObject
{
    Q_OBJECT
public:
    // A larger answer is refused: neither service sends anything near it.
    static constexpr qint64 MaxAnswerSize = qint64(1024) * 1024;
    // A request that receives nothing for this long fails.
    static constexpr int TransferTimeout = 30000;

    WeatherFeedClient(WeatherServices &services, Clock &clock, WeatherFeedParser::DayNames dayNames,
                      QObject *parent = nullptr);
    ~WeatherFeedClient() override;

    // Whether the services are configured, so that fetches can happen at all.
    bool configured() const;

    // Starts a fetch: sends the place lookup for the postal code. Nothing is
    // sent while the services are not configured.
    void GetWoeid(const QString &zipCode);
    // The place lookup's answer: sends the feed request for the first place.
    void xmlLoaded(const QByteArray &answer);
    // The feed's answer: parses it, telling the display points as it goes.
    void WeatherLoaded(const QByteArray &answer);
    // A failed request ends its fetch; nothing is shown, logged or retried.
    void failure();

    // The record of the latest parse, from its start; none before the first.
    const std::optional<WeatherObj> &weather() const { return m_weather; }

signals:
    // A fetch has sent its place lookup.
    void fetchStarted(const QString &zipCode);
    // The display points of the parse.
    void currentConditionsParsed();
    void pictureParsed();
    void forecastParsed();

private:
    using AnswerHandler = void (WeatherFeedClient::*)(const QByteArray &);

    void send(const QUrl &url, AnswerHandler handler);
    void readAnswer();
    void answerFinished();
    void endFetch();

    WeatherServices &m_services;
    Clock &m_clock;
    const WeatherFeedParser::DayNames m_dayNames;
    std::unique_ptr<QNetworkReply, DeleteLater> m_reply;
    AnswerHandler m_handler = nullptr;
    QByteArray m_answer;
    std::optional<WeatherObj> m_weather;
};

} // namespace dalvo
