#include "PinnedLocation.h"

#include "hub/MainView.h"
#include "log/Logger.h"

namespace dalvo {

PinnedLocation::PinnedLocation(MainView &hub, QString location, QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_location(std::move(location))
{
    // A device list comes first, its tiles after it: the house is loaded once
    // both are there.
    connect(&m_hub, &MainView::deviceManagerChanged, this, [this] { m_houseLoading = true; });
    connect(&m_hub, &MainView::groupsChanged, this, &PinnedLocation::open);
}

void PinnedLocation::open()
{
    if (!m_houseLoading || !m_hub.DManager())
        return;
    m_houseLoading = false;
    if (!m_hub.DManager()->LocationDevices(m_location)) {
        Logger::Log(QStringLiteral("<Error> The house has no location ") + m_location);
        return;
    }
    ScreenStack &screens = *m_hub.screens();
    while (screens.depth() > 0)
        screens.close();
    m_hub.openLocation(m_location);
}

} // namespace dalvo
