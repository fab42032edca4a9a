#pragma once

#include <QDateTime>
#include <QString>

namespace dalvo {

// The feed's dates: "Wed, 21 Dec 2026 9:52 pm PST", weekday with a comma,
// day, month, year, time, "am" or "pm" and a zone abbreviation, separated by
// single spaces. Names are English whatever the system's locale.
class FeedDate final
{
public:
    FeedDate() = delete;

    // The normalised text "Wed Dec 21 21:52:00 UTC-0800 2026". Throws
    // WeatherError for a text of fewer than five words.
    static QString parseDate(const QString &feedDate);
    // The offset of a zone abbreviation, as "UTC-0800"; "UTC+0000" for one
    // it does not know.
    static QString timeCodeToUTC(const QString &zone);
    // Reads a normalised text; invalid when it cannot be read.
    static QDateTime toInstant(const QString &normalised);
    // parseDate, then toInstant.
    static QDateTime instant(const QString &feedDate) { return toInstant(parseDate(feedDate)); }
};

} // namespace dalvo
