#pragma once

#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "house/Navigator.h"
#include "house/StatusFeed.h"
#include "hub/MessageDispatch.h"

#include <QStringList>

#include <memory>

namespace dalvo::test {

// Stands in for the hub before a feature: a device list of its own, never
// the demo house, every request handed over and every screen asked for. Server
// messages it receives are read by the hub's own dispatch into its
// broadcasts.
class FakeHouse final : public StatusFeed, public HouseAccess, public Navigator, private MessageDispatch::Receiver
{
    Q_OBJECT
public:
    FakeHouse();

    void load(const QString &deviceListXml) { m_devices = std::make_unique<DeviceManager>(deviceListXml); }
    // As if the server had sent it.
    void receive(const QString &message) { m_dispatch.ProcessServerMessage(message); }
    // The requests since the last call, each without its end marker.
    QStringList sentSince();

    DeviceManager *DManager() const override { return m_devices.get(); }
    bool IsDemoMode() const override { return false; }
    bool linkDown() const override { return m_linkDown; }
    void setLinkDown(bool down)
    {
        m_linkDown = down;
        emit linkDownChanged();
    }
    void SendServerRequest(const QString &message) override { requests << message; }
    // As the hub: a press's command is dropped while the link is down.
    bool SendCommand(const QString &message) override
    {
        if (m_linkDown)
            return false;
        SendServerRequest(message);
        return true;
    }

    void NavigatorLocationView(const LocationPageDetails &details) override;
    void NavigatorThermostatView(const QString &thermostatId) override;
    void NavigatorThermostatCoolView(const QString &thermostatId) override;
    void NavigatorThermostatHeatView(const QString &thermostatId) override;
    void NavigatorWeatherForecastView(const QString &zipCode) override;
    void NavigatorFullVideoView(const QString &deviceId) override;

    // Every request, as handed over, oldest first.
    QStringList requests;
    // "<operation> <argument>" per screen asked for.
    QStringList navigations;
    // The house details as "<name>|<piece 1>|<piece 2>|…", and the challenges.
    QStringList houseDetails;
    QStringList challenges;

private:
    DeviceManager *devices() const override { return m_devices.get(); }
    void broadcastStatus(const StatusChangeEventArgs &event) override { emit statusChange(event); }
    void broadcastThermostatStatus(const StatusChangeEventArgs &event) override { emit thermostatStatusChange(event); }
    void takeHouseDetails(ReceivedMessage &message, const QString &locationName) override;
    void answerChallenge(const QString &challenge) override { challenges << challenge; }

    std::unique_ptr<DeviceManager> m_devices;
    MessageDispatch m_dispatch;
    qsizetype m_seen = 0;
    bool m_linkDown = false;
};

} // namespace dalvo::test
