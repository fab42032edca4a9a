#pragma once

#include "time/Clock.h"

#include <QPointer>

#include <vector>

namespace dalvo::test {

// Virtual time for tests: nothing fires until advance() moves the clock, and
// then everything that falls due fires in order of its due time.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(qint64 startMs = 1'700'000'000'000);
    ~ManualClock() override;

    qint64 currentMSecsSinceEpoch() const override { return m_now; }
    std::unique_ptr<Timer> createTimer() override;
    void callLater(int delayMs, QObject *context, std::function<void()> call) override;

    void advance(qint64 ms);
    // Number of pending one-shot calls and active timers.
    int pendingCount() const;

private:
    friend class ManualTimer;
    struct DeferredCall
    {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> call;
    };

    quint64 nextOrder() { return m_order++; }

    qint64 m_now;
    quint64 m_order = 0;
    std::vector<class ManualTimer *> m_timers;
    std::vector<DeferredCall> m_calls;
};

} // namespace dalvo::test
