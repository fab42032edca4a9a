// Loaded into a Qt Quick program by name (QT_QPA_GENERIC_PLUGINS), so that the
// very binary that ships is measured, unchanged: at the first frame a window
// shows, it writes the monotonic time and the peak resident memory to the
// file named by STARTUP_PROBE_OUT, with the CPU time spent by then, and ends
// the process. With
// STARTUP_PROBE_IDLE=SETTLE,WINDOW it waits SETTLE seconds after the first
// frame instead and writes how often the process's threads woke up per second
// over the next WINDOW seconds.

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QQuickWindow>
#include <QTimer>

#include <ctime>
#include <unistd.h>

namespace {

// The VmHWM line of /proc/self/status, in kB; 0 where it cannot be read.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// How often every thread of the process has gone to sleep and been woken.
qint64 wakeUps()
{
    qint64 total = 0;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(thread));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(24).trimmed().toLongLong();
        }
    }
    return total;
}

// Nothing after the measurement counts: no clean-up either.
[[noreturn]] void writeAndExit(const QByteArray &line)
{
    QFile out(qEnvironmentVariable("STARTUP_PROBE_OUT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(line + '\n');
        out.close();
    }
    _exit(0);
}

qint64 nanoseconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The time, the peak memory and the CPU time every thread has spent so far.
[[noreturn]] void reportStart()
{
    const qint64 now = nanoseconds(CLOCK_MONOTONIC);
    writeAndExit(QByteArray::number(now) + ' ' + QByteArray::number(peakResidentKb()) + ' '
                 + QByteArray::number(nanoseconds(CLOCK_PROCESS_CPUTIME_ID)));
}

// On the GUI thread, where the program's own timers run.
void countIdleWakeUps(int settleSeconds, int windowSeconds)
{
    QTimer::singleShot(settleSeconds * 1000, [windowSeconds] {
        const qint64 before = wakeUps();
        QTimer::singleShot(windowSeconds * 1000, [before, windowSeconds] {
            writeAndExit(QByteArray::number(double(wakeUps() - before) / windowSeconds));
        });
    });
}

void onFirstFrame()
{
    const QStringList idle = qEnvironmentVariable("STARTUP_PROBE_IDLE").split(QLatin1Char(','));
    if (idle.size() != 2)
        reportStart();
    QMetaObject::invokeMethod(QCoreApplication::instance(),
                              [idle] { countIdleWakeUps(idle[0].toInt(), idle[1].toInt()); });
}

class FirstFrameWatch final : public QObject
{
public:
    FirstFrameWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
                QCoreApplication::instance()->removeEventFilter(this);
                connect(window, &QQuickWindow::frameSwapped, window, onFirstFrame,
                        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
            }
        }
        return false;
    }
};

class FirstFrameProbe final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstFrameProbe.json")
public:
    QObject *create(const QString &, const QString &) override { return new FirstFrameWatch; }
};

} // namespace

#include "FirstFrameProbe.moc"
