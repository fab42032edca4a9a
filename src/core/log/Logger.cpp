#include "log/Logger.h"

#include "time/SystemClock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace dalvo {

Logger::Logger()
    : m_clock(&SystemClock::instance())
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

void Logger::MemLog(const QString &text)
{
    Logger &logger = instance();
    if (logger.m_entries.size() > MaxEntries)
        logger.m_entries.clear();
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(logger.m_clock->currentMSecsSinceEpoch());
    logger.m_entries.append(stamp.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                            + QStringLiteral(" - ") + text);
}

void Logger::Log(const QString &text)
{
    MemLog(text + QStringLiteral("\r\n"));
}

void Logger::InitLogFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("debug.txt")));
    if (!file.open(QIODevice::Append))
        Log(QStringLiteral("<Error> ") + file.errorString());
}

void Logger::setClock(const Clock *clock)
{
    instance().m_clock = clock ? clock : &SystemClock::instance();
}

void Logger::clear()
{
    instance().m_entries.clear();
}

} // namespace dalvo
