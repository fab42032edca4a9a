#pragma once

#include "log/LocalStamp.h"

#include <QLoggingCategory>
#include <QStringList>

#include <optional>

namespace dalvo {

// Every log entry's text, after its cut, also goes here, so that it reaches
// stderr or the journal.
Q_DECLARE_LOGGING_CATEGORY(clientLog)

class Clock;

// The process-wide in-memory log. It keeps at most 201 entries: when it holds
// more than 200 it is emptied before the next entry goes in. An entry holds at
// most MaxEntryLength characters, so the log stays under a megabyte of text
// whatever arrives: a longer text is cut and ends in "… (N bytes)", N being
// its whole length in UTF-8. Each entry's text goes to the "dalvo.client"
// category as it is kept, without the stamp and the line end.
class Logger final
{
public:
    // What a copied log says on top: the run it comes from.
    struct Start
    {
        QString version;
        qint64 msecsSinceEpoch = 0;
    };

    static constexpr int MaxEntries = 200;
    static constexpr qsizetype MaxEntryLength = 4096;

    static const QStringList &CommLog();
    // How many of the entries held were cut.
    static int CutEntries();
    // Appends "<local date and time> - <text>".
    static void MemLog(const QString &text);
    // MemLog of the text followed by "\r\n".
    static void Log(const QString &text);
    // Logs "DalvoClient <version> started" and keeps the version and the
    // time, which outlive the entries once the log is emptied.
    static void LogStart(const QString &version);
    // None before LogStart.
    static std::optional<Start> started();
    // Log of the head followed by the text, never joined whole first.
    static void Log(QStringView head, QStringView text);
    // Log of the head followed by a text too long for an entry, of which only
    // the start is at hand: at least MaxEntryLength characters of it, and its
    // whole length in UTF-8.
    static void Log(QStringView head, QStringView textStart, qsizetype textUtf8Length);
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
    // A text of a known UTF-8 length is cut whatever its start holds.
    void append(QStringView head, QStringView text, QStringView lineEnd,
                std::optional<qsizetype> textUtf8Length = std::nullopt);

    QStringList m_entries;
    int m_cutEntries = 0;
    std::optional<Start> m_start;
    const Clock *m_clock;
    // The system's zone, read once.
    LocalStamp m_stamp;
};

} // namespace dalvo
