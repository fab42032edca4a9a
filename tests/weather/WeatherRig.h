#pragma once

#include "FeedFixture.h"
#include "ManualClock.h"
#include "SimHttpServer.h"
#include "log/Logger.h"
#include "weather/WeatherFeedClient.h"
#include "weather/WeatherServices.h"

#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace dalvo::test {

inline const QString ApplicationKey = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ__");

// How many "<Error> " lines the log holds.
inline int errorLines()
{
    int count = 0;
    for (const QString &entry : Logger::CommLog())
        count += entry.contains(QLatin1String(" - <Error> ")) ? 1 : 0;
    return count;
}

// Weather services on a loopback HTTP server that records every request
// (path and query as sent) and answers as the test says: by default the
// place lookup finds place 2459115 and the feed is FeedFixture's.
struct WeatherRig
{
    explicit WeatherRig(const QString &lookupPath = QStringLiteral("/geo"),
                        const QString &feedPath = QStringLiteral("/weather"))
        : server([this](const sim::SimHttpRequest &request) {
            targets << request.target;
            return answer(request.target);
        })
    {
        if (!server.listen(0))
            qFatal("WeatherRig: cannot listen: %s", qPrintable(server.errorString()));
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        services = std::make_unique<WeatherServices>(
            WeatherSettings {origin + lookupPath, origin + feedPath, ApplicationKey});
    }

    std::unique_ptr<WeatherFeedClient> makeClient(WeatherFeedParser::DayNames names
                                                  = WeatherFeedParser::DayNames::Named)
    {
        return std::make_unique<WeatherFeedClient>(*services, clock, names);
    }

    // Waits until the server has answered this many requests.
    [[nodiscard]] bool waitForRequests(qsizetype count)
    {
        return QTest::qWaitFor([&] { return targets.size() >= count; });
    }

    sim::SimHttpServer server;
    QStringList targets;
    std::function<sim::SimHttpAnswer(const QString &target)> answer = [](const QString &target) {
        if (target.contains(QLatin1String("/v1/places.q(")))
            return sim::SimHttpAnswer {200, "text/xml", placeLookup({QStringLiteral("2459115")})};
        return sim::SimHttpAnswer {200, "text/xml", FeedFixture().xml()};
    };
    ManualClock clock;
    std::unique_ptr<WeatherServices> services;
};

} // namespace dalvo::test
