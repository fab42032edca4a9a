#pragma once

#include "time/Clock.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace dalvo::sim {

// One irrigation controller: its zones run one after the other, each
// counting its run time down one unit per tick.
class SimIrrigationController final
{
public:
    struct Zone
    {
        QString id;
        QString name;
        int number; // the zone's CID
    };
    // A zone id and its run time in ticks.
    using Program = QList<std::pair<QString, int>>;

    SimIrrigationController(const QString &name, const QList<Zone> &zones, Clock &clock, int tickMs);

    bool isRunning() const { return !m_queue.isEmpty(); }

    // Replaces what runs now. Zones without run time are left out, so a
    // program of zeros stops the controller.
    void run(const Program &program);
    // The irrigation status answer under `reportedId`, without the end marker.
    QString status(const QString &reportedId) const;

private:
    struct Run
    {
        qsizetype zone; // index into m_zones
        int remaining;
    };

    void tick();
    void announce() const;
    qsizetype zoneIndex(const QString &zoneId) const;
    qsizetype zoneNumbered(int number) const;
    int timeToRun(qsizetype zone) const;

    QString m_name;
    QList<Zone> m_zones;
    QList<Run> m_queue; // the first entry is running
    std::unique_ptr<Timer> m_timer;
    int m_tickMs;
};

} // namespace dalvo::sim
