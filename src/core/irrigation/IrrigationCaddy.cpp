#include "irrigation/IrrigationCaddy.h"

#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "irrigation/IrrigationController.h"
#include "log/Logger.h"
#include "protocol/MessageBuilder.h"
#include "text/TextNumber.h"
#include "time/Clock.h"

namespace dalvo {

namespace {

// The requests address zones 1 to 9 only.
constexpr int RequestZoneCount = MessageBuilder::IrrigationZoneCount;

// Zone numbers travel as text and count only as "1" to "10" exactly.
int zoneNumber(const QString &text)
{
    for (int zone = 1; zone <= IrrigationCaddy::ZoneCount; ++zone) {
        if (text == QString::number(zone))
            return zone;
    }
    return 0;
}

} // namespace

IrrigationCaddy::IrrigationCaddy(HouseAccess &hub, Clock &clock, QObject *parent)
    : IrrigationPanel(parent)
    , m_hub(hub)
    , m_updateTimer(clock.createTimer())
{
    // The panel opens in all-zones mode, where radios 1 to 9 are hidden. The
    // tenth is never shown: zone 10 takes part in no request, so picking it
    // would start nothing.
    for (int zone = 1; zone <= ZoneCount; ++zone)
        m_zones[zone - 1] = new IrrigationZoneRow(zone, this);
    connect(m_updateTimer.get(), &Timer::timeout, this, [this] {
        Logger::Log(QStringLiteral("Irrigation refresh timerHandler"));
        RequestStatus();
    });
}

IrrigationCaddy::~IrrigationCaddy() = default;

void IrrigationCaddy::AddZone(const QString &zoneId)
{
    Logger::Log(QStringLiteral("AddZone[") + zoneId + u']');
    m_idsList.insert(zoneId);
    const DeviceManager *devices = m_hub.DManager();
    const std::shared_ptr<Device> device = devices ? devices->GetDevice(zoneId) : nullptr;
    if (!device)
        return;
    // A zone whose number is no row's is still listened to.
    if (IrrigationZoneRow *zoneRow = row(zoneNumber(device->ControllerIdentification())))
        zoneRow->assign(zoneId, device->Name());
}

void IrrigationCaddy::RequestStatus()
{
    m_hub.SendServerRequest(MessageBuilder::IrrigationStatusRequest(requestZoneIds()));
}

void IrrigationCaddy::UpdateNow(const QString &, const std::shared_ptr<Device> &record)
{
    // The broadcast's id is the controller's; the record carries it too.
    const IrrigationController *controller = record ? record->DIrrigationController().get() : nullptr;
    if (!controller || !m_idsList.contains(controller->CID()))
        return;
    statusTaken();
    for (IrrigationZoneRow *zoneRow : m_zones)
        zoneRow->setStatus(IrrigationZoneRow::idleText(), IrrigationZoneRow::IdleColor);
    if (!controller->IsRunning())
        return;
    // While a zone runs, the server's zone times replace what the user picked.
    for (int zone = 1; zone <= RequestZoneCount; ++zone)
        m_zones[zone - 1]->setRunTime(TextNumber::toInt32(controller->ZoneTime(zone)));
    if (IrrigationZoneRow *zoneRow = row(zoneNumber(controller->RunningZone())))
        zoneRow->setStatus(MakeRunTimeFormatString(controller->RunningZoneTime()), IrrigationZoneRow::RunningColor);
}

void IrrigationCaddy::Stop()
{
    m_updateTimer->stop();
}

QList<IrrigationZoneRow *> IrrigationCaddy::zones() const
{
    return QList<IrrigationZoneRow *>(m_zones.begin(), m_zones.end());
}

IrrigationZoneRow *IrrigationCaddy::row(int zone) const
{
    return zone >= 1 && zone <= ZoneCount ? m_zones[zone - 1] : nullptr;
}

QString IrrigationCaddy::MakeRunTimeFormatString(const QString &value)
{
    const qint32 time = TextNumber::toInt32(value);
    return QString::number(time / 60) + u':' + QStringLiteral("%1").arg(time % 60, 2, 10, QLatin1Char('0'));
}

void IrrigationCaddy::displayed()
{
    if (m_displayed)
        return;
    m_displayed = true;
    m_updateTimer->start(RefreshInterval);
}

void IrrigationCaddy::removedFromDisplay()
{
    // Leaving the display does not stop the polling; only Stop does.
    Logger::Log(QStringLiteral("vgroup1_removeHandler"));
}

void IrrigationCaddy::chooseAllZones()
{
    if (!m_allZonesMode) {
        m_allZonesMode = true;
        emit startModeChanged();
    }
    showRadios(false);
}

void IrrigationCaddy::chooseSingleZone()
{
    if (m_allZonesMode) {
        m_allZonesMode = false;
        emit startModeChanged();
    }
    showRadios(true);
    selectZone(1);
}

void IrrigationCaddy::selectZone(int zone)
{
    if (!row(zone))
        return;
    for (IrrigationZoneRow *zoneRow : m_zones)
        zoneRow->setRadioChecked(zoneRow->zone() == zone);
}

void IrrigationCaddy::setRunTime(int zone, int runTime)
{
    if (IrrigationZoneRow *zoneRow = row(zone))
        zoneRow->setRunTime(runTime);
}

void IrrigationCaddy::pressStart()
{
    if (m_allZonesMode) {
        QStringList runTimes;
        for (int zone = 1; zone <= RequestZoneCount; ++zone)
            runTimes << QString::number(m_zones[zone - 1]->runTime());
        m_hub.SendCommand(MessageBuilder::IrrigationRunAll(requestZoneIds(), runTimes));
    } else {
        // With only the tenth radio on, no zone is started.
        for (int zone = 1; zone <= RequestZoneCount; ++zone) {
            const IrrigationZoneRow *zoneRow = m_zones[zone - 1];
            if (zoneRow->radioChecked()) {
                m_hub.SendCommand(
                    MessageBuilder::IrrigationRunZone(zoneRow->zoneId(), QString::number(zoneRow->runTime())));
                break;
            }
        }
    }
    RequestStatus();
}

void IrrigationCaddy::pressOff()
{
    m_hub.SendCommand(MessageBuilder::IrrigationStopAll(requestZoneIds()));
    RequestStatus();
}

QStringList IrrigationCaddy::requestZoneIds() const
{
    QStringList ids;
    for (int zone = 1; zone <= RequestZoneCount; ++zone)
        ids << m_zones[zone - 1]->zoneId();
    return ids;
}

void IrrigationCaddy::showRadios(bool shown)
{
    for (int zone = 1; zone <= RequestZoneCount; ++zone)
        m_zones[zone - 1]->setRadioVisible(shown);
}

} // namespace dalvo
