/*
 * Wraps the entry's name into button lines once, at construction; a press makes the entry the
 * active server in the store and then has the hub connect.
 */
#include "home/LocationServerButton.h"

#include "house/ServerConnector.h"
#include "settings/LocalStorage.h"

namespace dalvo {

LocationServerButton::LocationServerButton(ServerConnector &hub, int index, const QString &locationName,
                                           QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_index(index)
    , m_locationName(locationName)
{
    LocationNameLines::FormatLocationName(m_locationName, m_lines);
}

LocationServerButton::LocationServerButton(ServerConnector &hub, QObject *parent)
    : LocationServerButton(hub, HomeIndex, tr("Home"), parent)
{
}

void LocationServerButton::Press()
{
    LocalStorage &storage = m_hub.LStorage();
    // The "Home" entry has no stored fields: the empty IP means demo mode.
    storage.setActiveServer(storage.serverEntry(m_index));
    // Connect reads the active server back from the store, so it must come after setActiveServer.
    m_hub.Connect();
}

} // namespace dalvo
