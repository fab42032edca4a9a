#pragma once

#include "irrigation/IrrigationZoneRow.h"
#include "location/IrrigationPanel.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace dalvo {

class Clock;
class HouseAccess;
class Timer;

// The one panel a location shows for all its irrigation zones: ten zone rows
// with their state and run time, starting all zones or one, stopping all, and
// asking for the controllers' status every 7 s while it is shown.
class IrrigationCaddy final : public dalvo::IrrigationPanel
{
    Q_OBJECT
    // Always ten rows, zone 1 first.
    Q_PROPERTY(QList<dalvo::IrrigationZoneRow *> zones READ zones CONSTANT)
    // True: Start runs all zones; false: only the picked one.
    Q_PROPERTY(bool allZonesMode READ allZonesMode NOTIFY startModeChanged)
public:
    static constexpr int ZoneCount = 10;
    static constexpr int RefreshInterval = 7000;

    IrrigationCaddy(HouseAccess &hub, Clock &clock, QObject *parent = nullptr);
    ~IrrigationCaddy() override;

    void AddZone(const QString &zoneId) override;
    void RequestStatus() override;

    Kind controlKind() const override { return Kind::Irrigation; }
    // Takes the status of a controller one of its zones belongs to.
    void UpdateNow(const QString &deviceId, const std::shared_ptr<Device> &record) override;
    void Stop() override;

    QList<IrrigationZoneRow *> zones() const;
    // Zones count from 1.
    IrrigationZoneRow *row(int zone) const;
    bool allZonesMode() const { return m_allZonesMode; }

    // The running time split at 60, the remainder in two digits: 125 gives "2:05".
    static QString MakeRunTimeFormatString(const QString &value);

    // The UI calls it when it shows the panel; only the first call starts the
    // refresh timer.
    Q_INVOKABLE void displayed();
    void removedFromDisplay() override;
    Q_INVOKABLE void chooseAllZones();
    // Also picks zone 1.
    Q_INVOKABLE void chooseSingleZone();
    // Picks the zone for a single-zone start; the other radios go off.
    Q_INVOKABLE void selectZone(int zone);
    Q_INVOKABLE void setRunTime(int zone, int runTime);
    Q_INVOKABLE void pressStart();
    Q_INVOKABLE void pressOff();

signals:
    void startModeChanged();

private:
    // Zones 1 to 9, the ones the requests address.
    QStringList requestZoneIds() const;
    void showRadios(bool shown);

    HouseAccess &m_hub;
    std::unique_ptr<Timer> m_updateTimer;
    std::array<IrrigationZoneRow *, ZoneCount> m_zones;
    QSet<QString> m_idsList;
    bool m_allZonesMode = true;
    bool m_displayed = false;
};

} // namespace dalvo
