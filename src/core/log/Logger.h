#pragma once

#include "log/LocalStamp.h"

#include <QStringList>

namespace dalvo {

class Clock;

// The process-wide in-memory log. It keeps at most 201 entries: when it holds
// more than 200 it is emptied before the next entry goes in. An entry holds at
// most MaxEntryLength characters, so the log stays under a megabyte of text
// whatever arrives: a longer text is cut and ends in "… (N bytes)", N being
// its whole length in UTF-8.
class Logger final
{
public:
    static constexpr int MaxEntries = 200;
    static constexpr qsizetype MaxEntryLength = 4096;

    static const QStringList &CommLog();
    // How many of the entries held were cut.
    static int CutEntries();
    // Appends "<local date and time> - <text>".
    static void MemLog(const QString &text);
    // MemLog of the text followed by "\r\n".
    static void Log(const QString &text);
    // Log of the head followed by the text, never joined whole first.
    static void Log(QStringView head, QStringView text);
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
    void append(QStringView head, QStringView text, QStringView lineEnd);

    QStringList m_entries;
    int m_cutEntries = 0;
    const Clock *m_clock;
    // The system's zone, read once.
    LocalStamp m_stamp;
};

} // namespace dalvo
