// Loaded into a Qt Quick program by name (QT_QPA_GENERIC_PLUGINS), so that the
// very binary that ships is measured, unchanged: at the first frame a window
// shows, it writes the monotonic time and the peak resident memory to the
// file named by STARTUP_PROBE_OUT and ends the process.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QQuickWindow>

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

[[noreturn]] void reportAndExit()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    QFile out(qEnvironmentVariable("STARTUP_PROBE_OUT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) + ' '
                  + QByteArray::number(peakResidentKb()) + '\n');
        out.close();
    }
    // Nothing after the first frame is measured: no clean-up either.
    _exit(0);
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
                connect(window, &QQuickWindow::frameSwapped, window, reportAndExit, Qt::DirectConnection);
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
