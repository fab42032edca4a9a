/*
 * Runs timers and delayed calls on virtual time, with every callback run inside advance(). Timers
 * enter themselves in the clock's list when built and leave it when destroyed, while delayed calls
 * stay with the clock until they run. Both take a due time and a number from one shared counter,
 * and advance() picks the smallest pair again and again. The clock must outlive its timers, whose
 * destructor reaches into it.
 */
#include "ManualClock.h"

#include <algorithm>

namespace dalvo::test {

class ManualTimer final : public Timer
{
public:
    explicit ManualTimer(ManualClock &clock)
        : m_clock(clock)
    {
        m_clock.m_timers.push_back(this);
    }

    ~ManualTimer() override { std::erase(m_clock.m_timers, this); }

    void start(int intervalMs) override
    {
        m_interval = intervalMs;
        schedule();
    }

    void stop() override { m_active = false; }

    void setInterval(int intervalMs) override
    {
        m_interval = intervalMs;
        if (m_active)
            schedule();
    }

    int interval() const override { return m_interval; }
    bool isActive() const override { return m_active; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

    void schedule()
    {
        m_active = true;
        // At least 1 ms ahead, or a repeating timer with interval 0 would stay due at the same
        // instant and advance() would never end.
        m_due = m_clock.m_now + std::max(m_interval, 1);
        m_order = m_clock.nextOrder();
    }

    void fire()
    {
        if (m_singleShot)
            m_active = false;
        else
            schedule();
        emit timeout();
    }

    qint64 due() const { return m_due; }
    quint64 order() const { return m_order; }

private:
    ManualClock &m_clock;
    int m_interval = 0;
    bool m_active = false;
    bool m_singleShot = false;
    qint64 m_due = 0;
    quint64 m_order = 0;
};

ManualClock::ManualClock(qint64 startMs)
    : m_now(startMs)
{
}

ManualClock::~ManualClock() = default;

std::unique_ptr<Timer> ManualClock::createTimer()
{
    return std::make_unique<ManualTimer>(*this);
}

void ManualClock::callLater(int delayMs, QObject *context, std::function<void()> call)
{
    m_calls.push_back({m_now + std::max(delayMs, 0), nextOrder(), context, context != nullptr, std::move(call)});
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    for (;;) {
        ManualTimer *timer = nullptr;
        auto call = m_calls.end();
        // One past the target with order 0 means nothing found: no unsigned order is below 0, so
        // only entries due by the target win.
        qint64 due = target + 1;
        quint64 order = 0;
        for (ManualTimer *candidate : m_timers) {
            if (candidate->isActive()
                && (candidate->due() < due || (candidate->due() == due && candidate->order() < order))) {
                timer = candidate;
                due = candidate->due();
                order = candidate->order();
            }
        }
        for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
            if (it->due < due || (it->due == due && it->order < order)) {
                timer = nullptr;
                call = it;
                due = it->due;
                order = it->order;
            }
        }
        if (due > target)
            break;
        // Callbacks see the time they were due: a repeating 10 ms timer started at 0 fires at 10
        // and 20 in advance(25).
        m_now = due;
        if (timer) {
            timer->fire();
        } else {
            // Taken out before it runs, as the call may add others and so invalidate the iterator.
            DeferredCall deferred = std::move(*call);
            m_calls.erase(call);
            // The pointer is null both when no context was given and when it was destroyed; only
            // the second drops the call.
            if (!deferred.hasContext || deferred.context)
                deferred.call();
        }
    }
    m_now = target;
}

int ManualClock::pendingCount() const
{
    const auto activeTimers
        = std::count_if(m_timers.begin(), m_timers.end(), [](const ManualTimer *timer) { return timer->isActive(); });
    return int(activeTimers + qsizetype(m_calls.size()));
}

} // namespace dalvo::test
