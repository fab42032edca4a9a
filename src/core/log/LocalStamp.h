#pragma once

#include <QString>
#include <QTimeZone>

namespace dalvo {

// Writes instants as "yyyy-MM-dd HH:mm:ss.zzz" in one time zone. The zone's
// offset is looked up once per stretch between two of its transitions, not
// once per instant.
class LocalStamp final
{
public:
    explicit LocalStamp(const QTimeZone &zone);

    QString format(qint64 msecsSinceEpoch);

private:
    // Looks up the offset that holds at the instant and how long it holds.
    void lookUp(qint64 msecsSinceEpoch);

    QTimeZone m_zone;
    // The offset in milliseconds holds from m_from up to, not including, m_until.
    qint64 m_offset = 0;
    qint64 m_from = 0;
    qint64 m_until = 0;
    // The local day written last, as its "yyyy-MM-dd" and its year.
    qint64 m_day = 0;
    QString m_dayText;
    int m_year = 0;
};

} // namespace dalvo
