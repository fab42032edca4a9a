#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

#include <malloc.h>

namespace dalvo::test {

// A field of /proc/self/status, in bytes.
inline qint64 statusBytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// The peak resident size from now on, measured from the size now.
struct PeakGrowth
{
    PeakGrowth()
    {
        // Memory freed before goes back first, so that nothing grows into it
        // unseen; writing 5 resets the peak to the current size.
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        base = statusBytes("VmRSS");
    }
    qint64 bytes() const { return statusBytes("VmHWM") - base; }
    qint64 base;
};

} // namespace dalvo::test
