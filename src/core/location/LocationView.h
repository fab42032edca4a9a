#pragma once

#include "devices/LocationPageDetails.h"
#include "location/ControlList.h"
#include "location/DeviceControl.h"
#include "location/IrrigationPanel.h"
#include "screens/Screen.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace dalvo {

class Clock;
class HouseAccess;
class StatusChangeEventArgs;
class StatusFeed;
class Timer;

// Makes the control for a device type the view shows a control for; nullptr
// while that control does not exist yet.
using ControlFactory = std::function<std::unique_ptr<DeviceControl>(const QString &deviceType)>;
// Makes the irrigation panel; nullptr while it does not exist yet.
using IrrigationPanelFactory = std::function<std::unique_ptr<IrrigationPanel>()>;

// The screen of one location: one control per device, kept current while it
// is shown.
class LocationView final : public dalvo::Screen
{
    Q_OBJECT
    Q_PROPERTY(QString LocationName READ LocationName NOTIFY locationNameChanged)
    Q_PROPERTY(QList<QObject *> DevicesList READ DevicesList NOTIFY devicesListChanged)
    // What the screen draws: the controls with a tile, and the irrigation
    // panel apart (none when the location has no zones).
    Q_PROPERTY(dalvo::ControlList *tiles READ tiles CONSTANT)
    Q_PROPERTY(dalvo::IrrigationPanel *irrigationPanel READ irrigationPanel NOTIFY devicesListChanged)
public:
    // The refresh check.
    static constexpr int delay = 5000;
    // The camera pictures.
    static constexpr int webcamRefresh = 1000;
    // The spacing of status requests.
    static constexpr int RefreshIdle = 600;

    LocationView(HouseAccess &hub, StatusFeed &statuses, Clock &clock, const LocationPageDetails &details,
                 ControlFactory makeControl, IrrigationPanelFactory makeIrrigationPanel, QObject *parent = nullptr);
    ~LocationView() override;

    Kind kind() const override { return Kind::Location; }

    // The UI calls it when it first lays the screen out; later calls do
    // nothing.
    Q_INVOKABLE void build();
    void covered() override;
    void shownAgain() override;
    void leave() override;

    QString LocationName() const { return m_locationName; }
    // In the order they stand on the screen, the irrigation panel last.
    QList<QObject *> DevicesList() const;
    ControlList *tiles() { return &m_tiles; }
    IrrigationPanel *irrigationPanel() const { return m_irrigationPanel; }

signals:
    void locationNameChanged();
    void devicesListChanged();

private:
    struct StatusQueue;

    // The sender lives on the hub and the queue, not on the view: requests
    // queued before the user left still go out once the view is gone. The
    // status feed, the hub's own, is what it lives on.
    struct Sender
    {
        HouseAccess &hub;
        StatusFeed &lifetime;
        Clock &clock;
    };
    static void scheduleSender(const Sender &sender, const std::shared_ptr<StatusQueue> &queue);
    static void sendNextStatusRequest(const Sender &sender, const std::shared_ptr<StatusQueue> &queue);

    void queueStatusRequest(const QString &deviceId);
    void checkRefresh();
    void refreshImages();
    void onStatusChange(const StatusChangeEventArgs &event);
    void onLinkDownChange();

    HouseAccess &m_hub;
    StatusFeed &m_statuses;
    Clock &m_clock;
    const LocationPageDetails m_details;
    ControlFactory m_makeControl;
    IrrigationPanelFactory m_makeIrrigationPanel;
    std::unique_ptr<Timer> m_updateTimer;
    std::unique_ptr<Timer> m_webcamRefreshTimer;
    std::shared_ptr<StatusQueue> m_deviceStatusRequest;
    std::vector<std::unique_ptr<DeviceControl>> m_devicesList;
    // The controls of each device in list order: a broadcast reaches only
    // those, and the irrigation panel, which picks its own out of every one.
    QHash<QString, std::vector<DeviceControl *>> m_controlsByDevice;
    IrrigationPanel *m_irrigationPanel = nullptr;
    ControlList m_tiles;
    QString m_locationName;
    QMetaObject::Connection m_statusChange;
    QMetaObject::Connection m_linkDownChange;
    bool m_intAlready = false;
};

} // namespace dalvo
