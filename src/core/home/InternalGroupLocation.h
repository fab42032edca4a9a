#pragma once

#include "home/GroupLocation.h"

namespace dalvo {

class StatusChangeEventArgs;

// The tile of a thermostat group: location buttons and a panel showing the
// group's thermostat, the last one found in sorted location order.
class InternalGroupLocation final : public dalvo::GroupLocation
{
    Q_OBJECT
    Q_PROPERTY(bool hasThermostat READ HasThermostat NOTIFY contentChanged)
    Q_PROPERTY(QString thermostatID READ ThermostatID NOTIFY contentChanged)
    Q_PROPERTY(QString thermostatName READ thermostatName NOTIFY contentChanged)
    // Empty until a status with a temperature arrives.
    Q_PROPERTY(QString temperatureText READ temperatureText NOTIFY panelChanged)
    Q_PROPERTY(QString modeColour READ modeColour NOTIFY panelChanged)

public:
    static constexpr int TallThreshold = 322;
    static inline const QString ButtonColour = QStringLiteral("#2D88EF");
    static inline const QString CoolColour = QStringLiteral("#59C0E6");
    static inline const QString HeatColour = QStringLiteral("#FF0000");
    static inline const QString OffColour = QStringLiteral("#CCCCCC");

    InternalGroupLocation(HouseAccess &hub, StatusFeed &statuses, Navigator &navigator, QObject *parent = nullptr);

    // Also asks the hub for the status of every thermostat of the group.
    void Init(const QString &groupName) override;
    // The first layout also starts the panel's updates, which last as long
    // as the tile.
    void LayOut(qreal height) override;
    // The panel stands one button high, two on a tall tile.
    Fill Filled() const override;

    // The screen a tap on the panel opens with ThermostatID: "ThermostatView",
    // "ThermostatCoolView", "ThermostatHeatView", or "" for none.
    Q_INVOKABLE QString PanelScreen() const;
    // The panel's tap: opens the screen PanelScreen names, if any.
    Q_INVOKABLE void OpenThermostatScreen();

    bool HasThermostat() const { return m_hasThermostat; }
    QString ThermostatID() const { return m_thermostatId; }
    QString thermostatName() const { return m_thermostatName; }
    QString temperatureText() const { return m_temperatureText; }
    QString modeColour() const { return m_modeColour; }

signals:
    void panelChanged();

private:
    int extraWidth() const override;
    void onThermostatStatus(const StatusChangeEventArgs &event);

    StatusFeed &m_statuses;
    Navigator &m_navigator;
    bool m_hasThermostat = false;
    bool m_listening = false;
    QString m_thermostatId;
    QString m_thermostatType;
    QString m_thermostatName;
    QString m_temperatureText;
    QString m_modeColour = OffColour;
};

} // namespace dalvo
