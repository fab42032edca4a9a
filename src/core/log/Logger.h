#pragma once

#include <QObject>
#include <QStringList>

namespace dalvo {

class Clock;

// The process-wide in-memory log. It keeps at most 201 entries: when it holds
// more than 200 it is emptied before the next entry goes in.
class Logger final : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 200;

    static Logger &instance();

    static const QStringList &CommLog();
    // Appends "<local date and time> - <text>".
    static void MemLog(const QString &text);
    // MemLog of the text followed by "\r\n".
    static void Log(const QString &text);
    // Opens "debug.txt" in the documents folder for appending, creating it;
    // nothing is written to it.
    static void InitLogFile();

    // The clock that stamps entries; the system clock unless set.
    static void setClock(const Clock *clock);
    static void clear();

signals:
    void entryAdded(const QString &entry);
    void cleared();

private:
    Logger() = default;

    QStringList m_entries;
    const Clock *m_clock = nullptr;
};

} // namespace dalvo
