#include "irrigation/IrrigationController.h"

#include "protocol/Item.h"
#include "protocol/Token.h"

namespace dalvo {

namespace {

// The server reports nine zones; a tenth zone is never read from an answer.
constexpr int ReportedZoneCount = 9;

bool isZone(int zone)
{
    return zone >= 1 && zone <= IrrigationController::ZoneCount;
}

} // namespace

IrrigationController::IrrigationController(const QString &id)
    : m_id(id)
{
}

void IrrigationController::UpdateStatus(const QString &message)
{
    // Past the end the token gives empty items, so a short answer empties what it misses.
    Token items(message, QStringLiteral(","));
    const auto nextValue = [&items] { return Item(items.NextItem()).IdentificationValue(); };
    items.NextItem();
    items.NextItem();
    m_running = nextValue() == QLatin1String("1");
    m_runningZoneTime = nextValue();
    m_runningZone = nextValue();
    for (int zone = 0; zone < ReportedZoneCount; ++zone) {
        items.NextItem();
        m_zoneIds[zone] = nextValue();
        m_zoneTimes[zone] = nextValue();
    }
}

QString IrrigationController::ZoneID(int zone) const
{
    return isZone(zone) ? m_zoneIds[zone - 1] : QString();
}

QString IrrigationController::ZoneTime(int zone) const
{
    return isZone(zone) ? m_zoneTimes[zone - 1] : QString();
}

} // namespace dalvo
