#pragma once

#include "time/Clock.h"

namespace dalvo {

// The production clock: the system time and QTimer.
class SystemClock final : public Clock
{
public:
    qint64 currentMSecsSinceEpoch() const override;
    std::unique_ptr<Timer> createTimer() override;
    void callLater(int delayMs, QObject *context, std::function<void()> call) override;

    // The process-wide instance, for code with no clock handed to it.
    static SystemClock &instance();
};

} // namespace dalvo
