#pragma once

#include "log/Logger.h"

#include <QString>

namespace dalvo::test {

// Whether a line of exactly this text was logged with Log.
inline bool logHasLine(const QString &text)
{
    const QString line = QStringLiteral(" - ") + text + QStringLiteral("\r\n");
    for (const QString &entry : Logger::CommLog()) {
        if (entry.endsWith(line))
            return true;
    }
    return false;
}

// How many log entries hold this text.
inline int logEntriesWith(const QString &text)
{
    int count = 0;
    for (const QString &entry : Logger::CommLog())
        count += entry.contains(text) ? 1 : 0;
    return count;
}

// Whether anything went out through a link, by the link's own log lines.
inline bool anythingSent()
{
    for (const QString &entry : Logger::CommLog()) {
        if (entry.contains(QLatin1String(" - Send ")))
            return true;
    }
    return false;
}

} // namespace dalvo::test
