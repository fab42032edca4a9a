#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace dalvo {

// A timer obtained from a Clock. Like QTimer, changing the interval of a
// running timer restarts it with the new interval.
class Timer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual void setInterval(int intervalMs) = 0;
    virtual int interval() const = 0;
    virtual bool isActive() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;

signals:
    void timeout();
};

// Every behaviour asks its Clock for the time and for timers, so that tests
// can run it in virtual time.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual qint64 currentMSecsSinceEpoch() const = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
    // Calls `call` once after `delayMs`, unless `context` is gone by then.
    virtual void callLater(int delayMs, QObject *context, std::function<void()> call) = 0;
};

} // namespace dalvo
