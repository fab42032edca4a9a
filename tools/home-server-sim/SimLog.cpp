/*
 * Writes event lines to a Qt logging category and turns foreign text into printable ASCII.
 */
#include "SimLog.h"

#include <QLoggingCategory>

namespace dalvo::sim {

namespace {

Q_LOGGING_CATEGORY(simCategory, "dalvo.sim")

} // namespace

void SimLog::write(const QString &line)
{
    qCInfo(simCategory).noquote() << line;
}

QString SimLog::printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The backslash is escaped too, so a typed "\x0a" cannot pass for an escaped line feed.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\')
            out += c;
        else
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return out;
}

} // namespace dalvo::sim
