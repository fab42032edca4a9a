#pragma once

#include "HouseFile.h"
#include "SimIrrigationController.h"
#include "SimThermostat.h"
#include "protocol/Item.h"
#include "time/Clock.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace dalvo::sim {

// The state of every device of the house, shared by all connections: it
// applies the client's requests and answers them.
class HouseState final
{
public:
    struct Timing
    {
        int thermostatStepMs = 5000;
        int irrigationTickMs = 60000;
    };
    static constexpr double ThermostatStep = 0.5;

    HouseState(const HouseFile &house, Clock &clock, Timing timing);
    ~HouseState();

    const HouseFile &house() const { return m_house; }

    // The answers to one message of a logged-on client, without end markers.
    QStringList answer(const QString &message);

    QString cameraCommand(const QString &cameraKey, const QString &command) const;
    // "W" and "H" of every camera whose entry leaves them to the defaults.
    void setCameraSize(QSize size);
    // Where the simulated cameras listen, sent in the house details.
    void setCameraAddresses(const QStringList &addresses) { m_house.setCameraAddresses(addresses); }

private:
    QStringList answerDevice(const QList<Item> &items);
    QStringList answerThermostat(const QList<Item> &items);
    QStringList answerIrrigation(const QList<Item> &items);
    QStringList answerCamera(const QList<Item> &items);
    QString deviceStatus(const SimDevice &device) const;
    void driftThermostats();

    HouseFile m_house;
    QMap<QString, SimDevice> m_devices;
    // On/off, dimmer and open/close devices.
    QMap<QString, qint32> m_status;
    std::map<QString, SimThermostat> m_thermostats;
    std::vector<std::unique_ptr<SimIrrigationController>> m_irrigation;
    QMap<QString, SimIrrigationController *> m_zoneController;
    QMap<QString, QMap<QString, QString>> m_cameraCommands;
    std::unique_ptr<Timer> m_driftTimer;
};

} // namespace dalvo::sim
