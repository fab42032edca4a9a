#include "irrigation/IrrigationController.h"

#include "protocol/Item.h"

#include <QStringTokenizer>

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
    // Only the first items are read, so the rest of a long answer is never
    // split. Past the end every value is empty, so a short answer empties
    // what it misses.
    const auto items = QStringView(message).tokenize(u',');
    auto item = items.begin();
    const auto nextValue = [&items, &item] {
        if (item == items.end())
            return QString();
        QString value = Item((*item).toString()).IdentificationValue();
        ++item;
        return value;
    };
    nextValue();
    nextValue();
    m_running = nextValue() == QLatin1String("1");
    m_runningZoneTime = nextValue();
    m_runningZone = nextValue();
    for (int zone = 0; zone < ReportedZoneCount; ++zone) {
        nextValue();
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
