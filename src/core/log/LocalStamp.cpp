/*
 * Writes a UTC time in milliseconds as local date and time text, mostly by plain arithmetic.
 * lookUp keeps the zone's offset with the span of time it holds for, and format keeps the text of
 * the last day, so consecutive times close together skip the zone and calendar work. format
 * changes these members, so one object must not be used by two threads at once.
 */
#include "log/LocalStamp.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <limits>

namespace dalvo {

namespace {

constexpr qint64 MsecsPerDay = qint64(24) * 60 * 60 * 1000;
// 1970-01-01.
constexpr qint64 EpochJulianDay = 2440588;

// Fills from the right with leading zeros and moves out past the field: 7 in three digits gives
// 007. The value must not be negative.
void writeDigits(QChar *&out, qint64 value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + char16_t(value % 10));
        value /= 10;
    }
    out += digits;
}

void writeSeparator(QChar *&out, char16_t separator)
{
    *out++ = QChar(separator);
}

} // namespace

LocalStamp::LocalStamp(const QTimeZone &zone)
    : m_zone(zone)
{
}

QString LocalStamp::format(qint64 msecsSinceEpoch)
{
    if (msecsSinceEpoch < m_from || msecsSinceEpoch >= m_until)
        lookUp(msecsSinceEpoch);
    const qint64 local = msecsSinceEpoch + m_offset;
    // Rounds down for times before 1970, where plain division would round towards zero. For local
    // = -1 the day is -1, and inDay becomes 86399999, which is 23:59:59.999.
    const qint64 day = local >= 0 ? local / MsecsPerDay : (local - MsecsPerDay + 1) / MsecsPerDay;
    if (m_dayText.isEmpty() || day != m_day) {
        const QDate date = QDate::fromJulianDay(EpochJulianDay + day);
        m_day = day;
        m_year = date.year();
        m_dayText = QString(10, Qt::Uninitialized);
        QChar *out = m_dayText.data();
        writeDigits(out, qMax(m_year, 0), 4);
        writeSeparator(out, u'-');
        writeDigits(out, date.month(), 2);
        writeSeparator(out, u'-');
        writeDigits(out, date.day(), 2);
    }
    // Years the pattern cannot write in four digits go the long way.
    if (m_year < 1 || m_year > 9999) {
        return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, m_zone)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    qint64 inDay = local - day * MsecsPerDay;
    QString text(23, Qt::Uninitialized);
    QChar *out = text.data();
    std::copy(m_dayText.cbegin(), m_dayText.cend(), out);
    out += m_dayText.size();
    writeSeparator(out, u' ');
    writeDigits(out, inDay / 3600000, 2);
    inDay %= 3600000;
    writeSeparator(out, u':');
    writeDigits(out, inDay / 60000, 2);
    inDay %= 60000;
    writeSeparator(out, u':');
    writeDigits(out, inDay / 1000, 2);
    writeSeparator(out, u'.');
    writeDigits(out, inDay % 1000, 3);
    return text;
}

void LocalStamp::lookUp(qint64 msecsSinceEpoch)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC);
    m_offset = qint64(m_zone.offsetFromUtc(at)) * 1000;
    m_from = std::numeric_limits<qint64>::min();
    m_until = std::numeric_limits<qint64>::max();
    // A zone without transitions keeps one offset for ever.
    if (!m_zone.hasTransitions())
        return;
    // previousTransition looks strictly before its argument, so the added millisecond lets a time
    // exactly on a transition count as the start of its own span.
    const QTimeZone::OffsetData previous = m_zone.previousTransition(at.addMSecs(1));
    if (previous.atUtc.isValid())
        m_from = previous.atUtc.toMSecsSinceEpoch();
    const QTimeZone::OffsetData next = m_zone.nextTransition(at);
    if (next.atUtc.isValid())
        m_until = next.atUtc.toMSecsSinceEpoch();
}

} // namespace dalvo
