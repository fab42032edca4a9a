/*
 * Reads the in-memory log in two ways. showLog stores a joined snapshot with a notice of cut lines
 * and signals the change, while copyText builds its text afresh from the log, so it can hold
 * entries that the displayed snapshot lacks.
 */
#include "messages/DebugLogView.h"

#include "log/Logger.h"

#include <QDateTime>

#include <cstdlib>

namespace dalvo {

namespace {

// Local time with its offset from UTC, as the entries' stamps leave it out.
QString startTime(qint64 msecsSinceEpoch)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).toLocalTime();
    // The sign is written apart and the digits come from the absolute value: -210 minutes gives
    // "UTC-03:30".
    const int offsetMinutes = local.offsetFromUtc() / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
        + QStringLiteral(" UTC%1%2:%3")
              .arg(QChar(offsetMinutes < 0 ? u'-' : u'+'))
              .arg(std::abs(offsetMinutes) / 60, 2, 10, QLatin1Char('0'))
              .arg(std::abs(offsetMinutes) % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void DebugLogView::showLog()
{
    const QString log = Logger::CommLog().join(QLatin1Char(','));
    const int cut = Logger::CutEntries();
    const QString notice = cut == 0 ? QString()
        : cut == 1                  ? tr("1 line was cut; it ends with its full length.")
                                    : tr("%n lines were cut; each ends with its full length.", nullptr, cut);
    // Both texts share one signal, so it is emitted when either differs and not otherwise.
    if (log == m_displayArea && notice == m_cutNotice)
        return;
    m_displayArea = log;
    m_cutNotice = notice;
    emit displayAreaChanged();
}

QString DebugLogView::copyText() const
{
    const std::optional<Logger::Start> start = Logger::started();
    QString text = start
        ? QStringLiteral("DalvoClient %1\nStarted %2\n\n").arg(start->version, startTime(start->msecsSinceEpoch))
        : QStringLiteral("DalvoClient\nStart not logged\n\n");
    for (const QString &entry : Logger::CommLog()) {
        // Drops the "\r\n" of a Log entry; a MemLog entry has none added, and both end in a single
        // "\n".
        text += entry.endsWith(QStringLiteral("\r\n")) ? QStringView(entry).chopped(2) : QStringView(entry);
        text += u'\n';
    }
    return text;
}

} // namespace dalvo
