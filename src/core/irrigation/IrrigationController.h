#pragma once

#include <QString>

#include <array>

namespace dalvo {

// One irrigation controller's state as the server reported it. Every value is
// kept as the text received; whoever shows it turns it into a number.
class IrrigationController final
{
public:
    static constexpr int ZoneCount = 10;

    explicit IrrigationController(const QString &id);

    // Reads a status answer (without its "^") by position; the ids of the
    // items are not looked at. Fields the answer does not reach become empty.
    void UpdateStatus(const QString &message);

    const QString &CID() const { return m_id; }
    void SetCID(const QString &id) { m_id = id; }
    // Zones count from 1 to ZoneCount; any other number gives the empty text.
    QString ZoneID(int zone) const;
    QString ZoneTime(int zone) const;
    const QString &RunningZone() const { return m_runningZone; }
    void SetRunningZone(const QString &zone) { m_runningZone = zone; }
    const QString &RunningZoneTime() const { return m_runningZoneTime; }
    bool IsRunning() const { return m_running; }
    void SetRunning(bool running) { m_running = running; }

private:
    QString m_id;
    std::array<QString, ZoneCount> m_zoneIds;
    std::array<QString, ZoneCount> m_zoneTimes;
    QString m_runningZone;
    QString m_runningZoneTime;
    bool m_running = false;
};

} // namespace dalvo
