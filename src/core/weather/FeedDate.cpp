/*
 * Turns the feed's English dates into UTC instants in two steps. parseDate rearranges the words of
 * a feed date into a fixed layout with a 24-hour time, and has timeCodeToUTC swap the zone
 * abbreviation for a numeric offset. toInstant accepts only that layout and does the range checks,
 * so a bad day or month ends as an invalid QDateTime, not as a WeatherError.
 */
#include "weather/FeedDate.h"

#include "text/TextNumber.h"
#include "weather/WeatherError.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <iterator>
#include <utility>

namespace dalvo {

namespace {

constexpr std::pair<QStringView, QStringView> Zones[] = {
    {u"WET", u"UTC+0000"},  {u"CET", u"UTC+0100"},  {u"EET", u"UTC+0200"},  {u"MSK", u"UTC+0300"},
    {u"IRT", u"UTC+0330"},  {u"SAMT", u"UTC+0400"}, {u"TJT", u"UTC+0500"},  {u"LKT", u"UTC+0600"},
    {u"MMT", u"UTC+0630"},  {u"WAST", u"UTC+0700"}, {u"BNT", u"UTC+0800"},  {u"EIT", u"UTC+0900"},
    {u"ACST", u"UTC+0930"}, {u"GST", u"UTC+1000"},  {u"MAGT", u"UTC+1100"}, {u"NZST", u"UTC+1200"},
    {u"WAT", u"UTC-0100"},  {u"AT", u"UTC-0200"},   {u"EBT", u"UTC-0300"},  {u"NT", u"UTC-0330"},
    {u"AST", u"UTC-0400"},  {u"EST", u"UTC-0500"},  {u"CST", u"UTC-0600"},  {u"MST", u"UTC-0700"},
    {u"PST", u"UTC-0800"},  {u"YST", u"UTC-0900"},  {u"HST", u"UTC-1000"},  {u"IDLW", u"UTC-1200"},
};

constexpr QStringView Months[]
    = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

// Words past the end read as empty text.
QString word(const QStringList &words, int number)
{
    return words.value(number - 1);
}

} // namespace

QString FeedDate::parseDate(const QString &feedDate)
{
    const QStringList words = feedDate.split(u' ');
    if (words.size() < 5)
        throw WeatherError(QStringLiteral("The date \"%1\" has fewer than five words").arg(feedDate));
    // Words count from 1: in "Wed, 21 Dec 2026 9:52 pm PST" the time is word 5, "pm" word 6 and
    // the zone word 7. Words 6 and 7 may be missing; the hour then stays as read and the zone
    // becomes UTC+0000.
    const QString time = word(words, 5);
    double hour = TextNumber::toReal(time.section(u':', 0, 0));
    const QString minutes = time.section(u':', 1, 1);
    const QString half = word(words, 6);
    // 9 pm gives 21. 12 pm gives 24 at first and is set back to 12, since noon keeps its number;
    // 12 am becomes 0.
    if (half == u"pm") {
        hour += 12;
        if (hour == 24)
            hour = 12;
    } else if (half == u"am" && hour == 12) {
        hour = 0;
    }
    const QString hourText = (hour < 10 ? QStringLiteral("0") : QString()) + TextNumber::toShortestText(hour);
    // The minutes are copied as text and checked only in toInstant. Without a comma the first
    // section is the whole date, which toInstant's pattern then rejects.
    return feedDate.section(u',', 0, 0) + u' ' + word(words, 3) + u' ' + word(words, 2) + u' ' + hourText + u':'
        + minutes + QStringLiteral(":00 ") + timeCodeToUTC(word(words, 7)) + u' ' + word(words, 4);
}

QString FeedDate::timeCodeToUTC(const QString &zone)
{
    const auto found
        = std::find_if(std::begin(Zones), std::end(Zones), [&zone](const auto &entry) { return entry.first == zone; });
    return (found == std::end(Zones) ? QStringView(u"UTC+0000") : found->second).toString();
}

QDateTime FeedDate::toInstant(const QString &normalised)
{
    static const QRegularExpression form(
        QStringLiteral("^(?:Sun|Mon|Tue|Wed|Thu|Fri|Sat|Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday) "
                       "([A-Z][a-z]{2}) ([0-9]{1,2}) ([0-9]{1,2}):([0-9]{1,2}):00 UTC([+-])([0-9]{2})([0-9]{2}) "
                       "([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(normalised);
    if (!match.hasMatch())
        return {};
    const auto month = std::find(std::begin(Months), std::end(Months), match.capturedView(1));
    // Months is indexed from 0, so "Dec" is 11 and becomes 12. An unknown name gives 13, which
    // already makes the date invalid.
    const QDate date(match.captured(8).toInt(), int(std::distance(std::begin(Months), month)) + 1,
                     match.captured(2).toInt());
    const QTime time(match.captured(3).toInt(), match.captured(4).toInt());
    const int offsetMinutes = match.captured(6).toInt() * 60 + match.captured(7).toInt();
    if (month == std::end(Months) || !date.isValid() || !time.isValid() || match.captured(7).toInt() >= 60
        || offsetMinutes > 14 * 60)
        return {};
    // QTimeZone takes seconds east of UTC: UTC-0800 is 480 minutes, so -28800, and 21:52 becomes
    // 05:52 UTC on the next day.
    const int offset = (match.capturedView(5) == u"-" ? -60 : 60) * offsetMinutes;
    return QDateTime(date, time, QTimeZone(offset)).toUTC();
}

} // namespace dalvo
