/*
 * Builds the tile of a thermostat group: a thermostat panel together with buttons for the
 * locations that have no thermostat. Init parts the locations that way and asks the hub for the
 * status of the thermostats it finds. The first LayOut connects to the status feed, whose events
 * then update the panel's temperature and colour. Opening the panel leads to the screen that
 * belongs to the thermostat's type.
 */
#include "home/InternalGroupLocation.h"

#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "house/Navigator.h"
#include "house/StatusFeed.h"
#include "log/Logger.h"
#include "protocol/DeviceType.h"
#include "thermostat/Thermostat.h"
#include "thermostat/ThermostatModeType.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace dalvo {

namespace {

// 107 and 109 are thermostats too, but not ones this panel shows.
bool isThermostat(const QString &type)
{
    // ThermostatType2 counts here but not in DeviceManager's own thermostat test, so a change to
    // one set does not reach the other.
    return type == DeviceType::ThermostatRadio || type == DeviceType::ThermostatType2
        || type == DeviceType::ThermostatType3 || type == DeviceType::ThermostatType4
        || type == DeviceType::ThermostatType5;
}

// None for AUTO and any other code, which keep the colour of the last known mode.
std::optional<QString> colourOfMode(const QString &mode)
{
    if (mode == ThermostatModeType::COOL)
        return InternalGroupLocation::CoolColour;
    if (mode == ThermostatModeType::HEAT)
        return InternalGroupLocation::HeatColour;
    if (mode == ThermostatModeType::OFF)
        return InternalGroupLocation::OffColour;
    return std::nullopt;
}

} // namespace

InternalGroupLocation::InternalGroupLocation(HouseAccess &hub, StatusFeed &statuses, Navigator &navigator,
                                             QObject *parent)
    : GroupLocation(hub, TallThreshold, 600, ButtonColour, parent)
    , m_statuses(statuses)
    , m_navigator(navigator)
{
}

void InternalGroupLocation::Init(const QString &groupName)
{
    const QStringList *locations = takeLocations(groupName);
    if (locations) {
        const DeviceManager &manager = *m_hub.DManager();
        for (const QString &location : *locations) {
            Logger::Log(location);
            bool thermostatLocation = false;
            for (const QString &id : manager.LocationDevices(location).value_or(QStringList())) {
                Logger::Log(QStringLiteral("id[") + id + u']');
                const QString type = manager.DeviceItemType(id);
                if (!isThermostat(type))
                    continue;
                // A status is asked for each thermostat found, but the panel belongs to the last
                // one. Its location gets no button, even when other devices stand there too.
                thermostatLocation = true;
                m_hasThermostat = true;
                m_thermostatId = id;
                m_thermostatType = type;
                // The type came from a GetDevice lookup of this same id, so the record is there.
                m_thermostatName = manager.GetDevice(id)->Name();
                m_hub.GetFiltreteThermostatStatus(id);
            }
            if (!thermostatLocation)
                addButton(location);
        }
    }
    emit contentChanged();
}

void InternalGroupLocation::LayOut(qreal height)
{
    GroupLocation::LayOut(height);
    // LayOut runs again whenever the height is set; a second connection would handle each event
    // twice.
    if (m_hasThermostat && !m_listening) {
        m_listening = true;
        connect(&m_statuses, &StatusFeed::thermostatStatusChange, this, &InternalGroupLocation::onThermostatStatus);
    }
}

GroupLocation::Fill InternalGroupLocation::Filled() const
{
    // The panel counts as 2 of 4 rows or 1 of 2. On a tall tile one button gives {1, true} and the
    // panel's {2, false} wins, while 3 buttons give {3, true} and win over it.
    const Fill panel {RowCount() > 2 ? 2 : 1, false};
    return m_hasThermostat ? std::max(GroupLocation::Filled(), panel) : GroupLocation::Filled();
}

QString InternalGroupLocation::PanelScreen() const
{
    if (!m_hasThermostat)
        return {};
    if (m_thermostatType == DeviceType::ThermostatRadio)
        return QStringLiteral("ThermostatView");
    if (m_thermostatType == DeviceType::ThermostatType2)
        return QStringLiteral("ThermostatCoolView");
    if (m_thermostatType == DeviceType::ThermostatType3)
        return QStringLiteral("ThermostatHeatView");
    // ThermostatType4 and ThermostatType5 get a panel but no screen, so OpenThermostatScreen does
    // nothing for them.
    return {};
}

void InternalGroupLocation::OpenThermostatScreen()
{
    const QString screen = PanelScreen();
    if (screen == QLatin1String("ThermostatView"))
        m_navigator.NavigatorThermostatView(m_thermostatId);
    else if (screen == QLatin1String("ThermostatCoolView"))
        m_navigator.NavigatorThermostatCoolView(m_thermostatId);
    else if (screen == QLatin1String("ThermostatHeatView"))
        m_navigator.NavigatorThermostatHeatView(m_thermostatId);
}

int InternalGroupLocation::extraWidth() const
{
    // Beside buttons the panel takes a column of its own: 2 buttons on a short tile make 130 + 130
    // + 30 = 290.
    return m_hasThermostat && LocationCounter() > 0 ? ColumnWidth : 0;
}

void InternalGroupLocation::onThermostatStatus(const StatusChangeEventArgs &event)
{
    if (event.Identification() != m_thermostatId)
        return;
    // The event type allows a status without a thermostat record.
    const Thermostat *status = event.DStatus() ? event.DStatus()->DThermostat().get() : nullptr;
    if (!status)
        return;

    // The shortest form writes -1 without decimals, which the comparison with "-1" below relies
    // on. That reading leaves the last temperature text standing.
    const QString temperature = QString::number(status->Temp(), 'f', QLocale::FloatingPointShortest);
    Logger::Log(QStringLiteral("Update event for Internal group ") + m_thermostatId + u' ' + temperature);
    // A status without a temperature reading would otherwise show "nan".
    if (temperature != QLatin1String("-1") && !std::isnan(status->Temp()))
        m_temperatureText = temperature;

    if (const std::optional<QString> colour = colourOfMode(status->ThermostatMode().value_or(QString())))
        m_modeColour = *colour;
    // Sent even when both the text and the colour were kept.
    emit panelChanged();
}

} // namespace dalvo
