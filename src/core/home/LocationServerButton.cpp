#include "home/LocationServerButton.h"

#include "house/ServerConnector.h"
#include "settings/ActiveServer.h"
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
    : LocationServerButton(hub, HomeIndex, QStringLiteral("Home"), parent)
{
}

void LocationServerButton::Press()
{
    LocalStorage &storage = m_hub.LStorage();
    // The "Home" entry has no stored fields: the empty IP means demo mode.
    const std::optional<QString> host = storage.ReadLocationServerSetting(m_index, QStringLiteral("IP"));
    const std::optional<QString> port = storage.ReadLocationServerSetting(m_index, QStringLiteral("Port"));
    const std::optional<QString> password = storage.ReadLocationServerSetting(m_index, QStringLiteral("Password"));
    const std::optional<QString> name = storage.ReadLocationServerSetting(m_index, QStringLiteral("LocationName"));
    chooseActiveServer(storage, name, host, port, password);
    m_hub.Connect();
}

} // namespace dalvo
