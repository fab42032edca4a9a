/*
 * Plays an irrigation controller that waters the zones of a program one after another. run() fills
 * a queue, the timer counts down the entry at its head, and status() reports the queue without
 * changing it. Queue entries hold a valid index into the zone list and a time above zero. The
 * timer is stopped once nothing is running, so tick() can take the head without a test.
 */
#include "SimIrrigationController.h"

#include "SimLog.h"
#include "WireItem.h"
#include "protocol/DeviceType.h"
#include "protocol/MessageBuilder.h"
#include "protocol/RequestAction.h"

#include <QStringList>

namespace dalvo::sim {

SimIrrigationController::SimIrrigationController(const QString &name, const QList<Zone> &zones, Clock &clock,
                                                 int tickMs)
    : m_name(name)
    , m_zones(zones)
    , m_timer(clock.createTimer())
    , m_tickMs(tickMs)
{
    // The timer is the context object, so the connection ends with it. The lambda keeps this
    // address, so the controller must stay where it was built.
    QObject::connect(m_timer.get(), &Timer::timeout, m_timer.get(), [this] { tick(); });
}

qsizetype SimIrrigationController::zoneIndex(const QString &zoneId) const
{
    for (qsizetype i = 0; i < m_zones.size(); ++i) {
        if (m_zones.at(i).id == zoneId)
            return i;
    }
    return -1;
}

qsizetype SimIrrigationController::zoneNumbered(int number) const
{
    for (qsizetype i = 0; i < m_zones.size(); ++i) {
        if (m_zones.at(i).number == number)
            return i;
    }
    return -1;
}

// A zone that isn't queued gives 0. So does the -1 that status() passes for a number without a
// zone, as no queued index is negative.
int SimIrrigationController::timeToRun(qsizetype zone) const
{
    for (const Run &run : m_queue) {
        if (run.zone == zone)
            return run.remaining;
    }
    return 0;
}

void SimIrrigationController::run(const Program &program)
{
    m_queue.clear();
    for (const auto &[zoneId, runTime] : program) {
        // Unknown ids and times of 0 or less are skipped; if nothing is left, the call just stops
        // the watering.
        const qsizetype zone = zoneIndex(zoneId);
        if (zone >= 0 && runTime > 0)
            m_queue.append({zone, runTime});
    }
    // A new program gets whole ticks from now.
    m_timer->stop();
    if (isRunning())
        m_timer->start(m_tickMs);
    announce();
}

void SimIrrigationController::tick()
{
    // With times 2 and 1 queued, the second tick moves on to the next zone and the third empties
    // the queue and stops the timer.
    if (--m_queue.first().remaining == 0) {
        m_queue.removeFirst();
        if (!isRunning())
            m_timer->stop();
        announce();
    }
}

void SimIrrigationController::announce() const
{
    if (!isRunning()) {
        SimLog::write(QStringLiteral("irrigation %1: idle").arg(m_name));
        return;
    }
    const Run &running = m_queue.first();
    const Zone &zone = m_zones.at(running.zone);
    SimLog::write(QStringLiteral("irrigation %1: zone %2 (%3) runs for %4")
                      .arg(m_name)
                      .arg(zone.number)
                      .arg(zone.name)
                      .arg(running.remaining));
}

QString SimIrrigationController::status(const QString &reportedId) const
{
    // The client reads the items after the running flag by position: the
    // running zone's time and number, then one group per zone 1 to 9 whose
    // second and third items are the zone's id and its time still to run.
    QStringList items {item(QStringLiteral("1"), DeviceType::IrrigationSwitch),
                       item(RequestAction::IrrigationIdentification, reportedId),
                       // The running flag travels under the re-log-on code.
                       item(RequestAction::UserReLogOnB64, isRunning() ? QStringLiteral("1") : QStringLiteral("0"))};
    if (isRunning()) {
        items << item(RequestAction::StatusChange, QString::number(m_queue.first().remaining))
              << item(RequestAction::StatusRequest, QString::number(m_zones.at(m_queue.first().zone).number));
    } else {
        // Zeros hold both places while idle, so the zone groups don't shift: group n starts at
        // entry 5 + 3 * (n - 1), counted from 0, which is 14 for zone 4.
        items << item(RequestAction::StatusChange, QStringLiteral("0"))
              << item(RequestAction::StatusRequest, QStringLiteral("0"));
    }
    for (int number = 1; number <= MessageBuilder::IrrigationZoneCount; ++number) {
        const qsizetype zone = zoneNumbered(number);
        items << item(QStringLiteral("1"), DeviceType::IrrigationSwitch)
              << item(RequestAction::IrrigationIdentification, zone >= 0 ? m_zones.at(zone).id : QString())
              << item(RequestAction::StatusChange, QString::number(timeToRun(zone)));
    }
    return items.join(u',');
}

} // namespace dalvo::sim
