/*
 * Implements the clock on Qt: the time comes from QDateTime, timers wrap a QTimer, and delayed
 * calls are single shots. Timers and delayed calls fire only while their thread runs an event
 * loop.
 */
#include "time/SystemClock.h"

#include <QDateTime>
#include <QTimer>

namespace dalvo {

namespace {

class QtTimer final : public Timer
{
public:
    // Passes the inner timeout on as this object's own signal.
    QtTimer() { connect(&m_timer, &QTimer::timeout, this, &Timer::timeout); }

    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    void setInterval(int intervalMs) override { m_timer.setInterval(intervalMs); }
    int interval() const override { return m_timer.interval(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }

private:
    QTimer m_timer;
};

} // namespace

qint64 SystemClock::currentMSecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

std::unique_ptr<Timer> SystemClock::createTimer()
{
    return std::make_unique<QtTimer>();
}

void SystemClock::callLater(int delayMs, QObject *context, std::function<void()> call)
{
    // Given the context, Qt drops the call if that object is destroyed first.
    QTimer::singleShot(delayMs, context, std::move(call));
}

SystemClock &SystemClock::instance()
{
    // Built on the first call.
    static SystemClock clock;
    return clock;
}

} // namespace dalvo
