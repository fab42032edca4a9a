#include "log/Logger.h"

#include "time/SystemClock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace dalvo {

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
    if (logger.m_entries.size() > MaxEntries) {
        logger.m_entries.clear();
        emit logger.cleared();
    }
    const Clock &clock = logger.m_clock ? *logger.m_clock : SystemClock::instance();
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(clock.currentMSecsSinceEpoch());
    QString entry
        = stamp.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral(" - ") + text;
    logger.m_entries.append(entry);
    emit logger.entryAdded(entry);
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
    instance().m_clock = clock;
}

void Logger::clear()
{
    instance().m_entries.clear();
    emit instance().cleared();
}

} // namespace dalvo
