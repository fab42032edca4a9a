#pragma once

#include <QStringList>

namespace dalvo {

class Clock;

// The process-wide in-memory log. It keeps at most 201 entries: when it holds
// more than 200 it is emptied before the next entry goes in.
class Logger final
{
public:
    static constexpr int MaxEntries = 200;

    static const QStringList &CommLog();
    // Appends "<local date and time> - <text>".
    static void MemLog(const QString &text);
    // MemLog of the text followed by "\r\n".
    static void Log(const QString &text);
    // Opens "debug.txt" in the documents folder for appending, creating it;
    // nothing is written to it.
    static void InitLogFile();

    // The clock that stamps entries; the system clock unless set, and again
    // once set to none.
    static void setClock(const Clock *clock);
    static void clear();

private:
    Logger();
    static Logger &instance();

    QStringList m_entries;
    const Clock *m_clock;
};

} // namespace dalvo
