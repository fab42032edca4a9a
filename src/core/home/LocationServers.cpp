#include "home/LocationServers.h"

#include "home/LocationServerButton.h"
#include "house/ServerConnector.h"
#include "log/Logger.h"
#include "settings/LocalStorage.h"

#include <algorithm>

namespace dalvo {

LocationServers::LocationServers(ServerConnector &hub, qreal height, QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_rowCount(height > 300 ? 5 : 2)
{
}

void LocationServers::Init()
{
    AddLocation();
    ResizeContainer();
}

void LocationServers::AddLocation()
{
    // The UI may still draw the old buttons until it takes the new list.
    for (QObject *button : std::as_const(m_buttons))
        button->deleteLater();
    m_buttons.clear();

    const LocalStorage &storage = m_hub.LStorage();
    const std::optional<int> count = storage.storedLocationServerCount();
    if (!count) {
        m_buttons.append(new LocationServerButton(m_hub, this));
        m_locationCounter = 1;
    } else {
        m_locationCounter = *count;
        for (int index = 1; index <= m_locationCounter; ++index) {
            // An entry without a name gets no button; it stays stored.
            const std::optional<QString> name = storage.serverEntry(index, LocalStorage::Secrets::Skipped).locationName;
            if (name)
                m_buttons.append(new LocationServerButton(m_hub, index, *name, this));
        }
    }
    emit buttonsChanged();
}

void LocationServers::ResizeContainer()
{
    // A negative stored count lays out no column, like a count that is no number.
    const int columns = std::max(0, m_locationCounter / m_rowCount + (m_locationCounter % m_rowCount ? 1 : 0));
    m_panelWidth = columns * ColumnWidth + Margin;
    Logger::Log(QStringLiteral(" new width ") + QString::number(m_panelWidth));
    emit panelWidthChanged();
}

} // namespace dalvo
