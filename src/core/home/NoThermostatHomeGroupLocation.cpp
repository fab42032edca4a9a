/*
 * Fills a group's tile with its location buttons, and announces the content even when
 * takeLocations yields no list, leaving the buttons untouched.
 */
#include "home/NoThermostatHomeGroupLocation.h"

namespace dalvo {

NoThermostatHomeGroupLocation::NoThermostatHomeGroupLocation(HouseAccess &hub, QObject *parent)
    : GroupLocation(hub, TallThreshold, 300, ButtonColour, parent)
{
}

void NoThermostatHomeGroupLocation::Init(const QString &groupName)
{
    if (const QStringList *locations = takeLocations(groupName))
        addButtons(*locations);
    emit contentChanged();
}

} // namespace dalvo
