/*
 * Static calls reach one shared logger, and each entry goes through append, which stamps it with
 * the clock's time, cuts it if needed, passes it to the logging category and then stores it.
 * CommLog hands out a reference to that same list, so its contents change with the next entry. The
 * start record is kept apart from the entries: emptying a full log leaves it, clear() drops it.
 */
#include "log/Logger.h"

#include "time/SystemClock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace dalvo {

Q_LOGGING_CATEGORY(clientLog, "dalvo.client")

namespace {

// Counts the bytes without encoding anything: "a" gives 1, "é" 2 and "€" 3.
qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // A surrogate pair is four bytes, two for each half.
        bytes += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

} // namespace

Logger::Logger()
    : m_clock(&SystemClock::instance())
    , m_stamp(QTimeZone::systemTimeZone())
{
}

Logger &Logger::instance()
{
    static Logger logger;
    return logger;
}

const QStringList &Logger::CommLog()
{
    return instance().m_entries;
}

int Logger::CutEntries()
{
    return instance().m_cutEntries;
}

void Logger::MemLog(const QString &text)
{
    instance().append({}, text, {});
}

void Logger::Log(const QString &text)
{
    instance().append({}, text, u"\r\n");
}

void Logger::Log(QStringView head, QStringView text)
{
    instance().append(head, text, u"\r\n");
}

void Logger::Log(QStringView head, QStringView textStart, qsizetype textUtf8Length)
{
    instance().append(head, textStart, u"\r\n", textUtf8Length);
}

// The cut comes before anything is joined, so a long text is never copied
// whole; the line end of a Log entry survives the cut.
void Logger::append(QStringView head, QStringView text, QStringView lineEnd, std::optional<qsizetype> textUtf8Length)
{
    if (m_entries.size() > MaxEntries) {
        m_entries.clear();
        m_cutEntries = 0;
    }
    QString entry = m_stamp.format(m_clock->currentMSecsSinceEpoch()) + QStringLiteral(" - ");
    const qsizetype stampLength = entry.size();
    // The stamp with its " - " takes 26 characters, so with "\r\n" there are 4096 - 26 - 2 = 4068
    // left for head, text and marker.
    const qsizetype room = MaxEntryLength - stampLength - lineEnd.size();
    if (!textUtf8Length && head.size() + text.size() <= room) {
        entry += head;
        entry += text;
    } else {
        const QString marker = QStringLiteral("\u2026 (%1 bytes)")
                                   .arg(utf8Length(head) + (textUtf8Length ? *textUtf8Length : utf8Length(text)));
        // For 5000 ASCII characters logged with no head the marker "… (5000 bytes)" takes 14
        // characters, so 4068 - 14 = 4054 are kept.
        const qsizetype kept = qMax<qsizetype>(0, room - marker.size());
        // The head is the log's own short text: the cut falls in the text.
        const QStringView keptHead = head.first(qMin(kept, head.size()));
        QStringView keptText = text.first(kept - keptHead.size());
        // A high surrogate without its other half is not valid text, so the cut drops it.
        if (!keptText.isEmpty() && keptText.back().isHighSurrogate())
            keptText.chop(1);
        entry += keptHead;
        entry += keptText;
        entry += marker;
        ++m_cutEntries;
    }
    qCInfo(clientLog).noquote() << QStringView(entry).sliced(stampLength);
    entry += lineEnd;
    m_entries.append(entry);
}

void Logger::LogStart(const QString &version)
{
    instance().m_start = Start {version, instance().m_clock->currentMSecsSinceEpoch()};
    Log(QStringLiteral("DalvoClient %1 started").arg(version));
}

std::optional<Logger::Start> Logger::started()
{
    return instance().m_start;
}

void Logger::InitLogFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("debug.txt")));
    // A failure to open becomes an entry in the memory log; the file closes again on return.
    if (!file.open(QIODevice::Append))
        Log(QStringLiteral("<Error> ") + file.errorString());
}

void Logger::setClock(const Clock *clock)
{
    // Only the pointer is kept, so a clock set here must outlive its use by the logger.
    instance().m_clock = clock ? clock : &SystemClock::instance();
}

void Logger::clear()
{
    instance().m_entries.clear();
    instance().m_cutEntries = 0;
    instance().m_start.reset();
}

} // namespace dalvo
