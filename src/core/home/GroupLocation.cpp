#include "home/GroupLocation.h"

#include "devices/DeviceManager.h"
#include "home/GroupTile.h"
#include "home/InternalGroupLocation.h"
#include "home/NoThermostatHomeGroupLocation.h"
#include "house/HouseAccess.h"
#include "log/Logger.h"
#include "text/CodeUnitOrder.h"

#include <algorithm>

namespace dalvo {

std::unique_ptr<GroupLocation> GroupLocation::Create(HouseAccess &hub, StatusFeed &statuses, Navigator &navigator,
                                                     const GroupTile &group)
{
    std::unique_ptr<GroupLocation> tile;
    if (group.type == GroupTile::ThermostatGroup)
        tile = std::make_unique<InternalGroupLocation>(hub, statuses, navigator);
    else if (group.type == 2 || group.type == 3)
        tile = std::make_unique<NoThermostatHomeGroupLocation>(hub);
    // Init is virtual, so it has to wait until the whole subclass is built.
    if (tile)
        tile->Init(group.name);
    return tile;
}

GroupLocation::GroupLocation(HouseAccess &hub, int tallThreshold, int createdWidth, const QString &buttonColour,
                             QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_tallThreshold(tallThreshold)
    , m_buttonColour(buttonColour)
    , m_tileWidth(createdWidth)
{
}

void GroupLocation::LayOut(qreal height)
{
    const int buttons = LocationCounter();
    const bool tall = height > m_tallThreshold;
    const int rows = tall ? 4 : 2;
    int columns = buttons / rows;
    if (buttons < rows && height < m_tallThreshold)
        columns = 1;
    // A remainder needs a column of its own: 5 buttons in 4 rows give 1 + 1. A lone button on a
    // short tile was given its column just above, so it must not get a second.
    if (columns > 0 && buttons % rows > 0 && buttons > 1)
        ++columns;
    if (columns == 0 && buttons > 0)
        columns = 1;

    m_rowCount = rows;
    m_tileWidth = columns * ColumnWidth + extraWidth() + Margin;
    emit layoutChanged();
}

GroupLocation::Fill GroupLocation::Filled() const
{
    // 3 buttons in 4 rows give 3 and a gap; 5 buttons fill the first column, so they give 4 and no
    // gap.
    const int rows = std::min(m_rowCount, LocationCounter());
    return {rows, rows > 0 && rows < m_rowCount};
}

QStringList *GroupLocation::takeLocations(const QString &groupName)
{
    m_title = groupName;
    DeviceManager *manager = m_hub.DManager();
    QStringList *locations = manager ? manager->GroupLocations(groupName) : nullptr;
    if (locations)
        sortByCodeUnit(*locations);
    return locations;
}

void GroupLocation::addButton(const QString &location)
{
    Logger::Log(location);
    m_locations.append(location);
}

void GroupLocation::addButtons(const QStringList &locations)
{
    for (const QString &location : locations)
        Logger::Log(location);
    if (m_locations.isEmpty())
        m_locations = locations;
    else
        m_locations += locations;
}

} // namespace dalvo
