#pragma once

#include "SimHttpServer.h"

#include <QDate>
#include <QString>

namespace dalvo {
class Clock;
}

namespace dalvo::sim {

// The two weather services of the simulated house on one HTTP server: the
// place lookup, which knows the house's postal code only, and the feed of
// that place, whose current conditions and five forecast days follow the
// simulated time; with the condition pictures the feed points at.
class SimWeather final
{
public:
    // The place the lookup finds for the house's postal code.
    static const QString PlaceId;
    // The feed's zone, which it writes all year.
    static const QString Zone;
    static constexpr int ZoneOffsetMinutes = -5 * 60;

    SimWeather(Clock &clock, QString zipCode, QString applicationKey);

    // A new application key: 64 random letters, digits and "_".
    static QString randomKey();

    // The client's settings for a server at `origin` ("http://127.0.0.1:PORT").
    static QString placeLookupUrl(const QString &origin);
    static QString feedUrl(const QString &origin);
    const QString &applicationKey() const { return m_applicationKey; }

    SimHttpAnswer answer(const SimHttpRequest &request) const;

private:
    struct Day;

    SimHttpAnswer lookUp(const QString &encodedPlace, const QString &query) const;
    SimHttpAnswer feed(const QString &query, const QString &origin) const;
    QByteArray feedXml(const QString &origin) const;
    Day dayOf(QDate date) const;

    Clock &m_clock;
    const QString m_zipCode;
    const QString m_applicationKey;
};

} // namespace dalvo::sim
