#pragma once

#include "HouseState.h"
#include "LoopbackServer.h"
#include "ManualClock.h"
#include "SimCamera.h"
#include "SimServer.h"
#include "SimWeatherServer.h"
#include "UiRig.h"
#include "house/StatusChangeEventArgs.h"

#include <memory>
#include <vector>

namespace dalvo::test {

// The devices of a room "Den" with one control of each kind: a dimmer, a
// switch, an event, a valve and a garage door (ids 1 to 5).
QString denWithEveryControl();

// The client against a loopback server that plays the log-on and sends this
// device list under the title "Elm Street"; the test plays the rest.
struct ServedRig
{
    explicit ServedRig(QString house, QSize windowSize = {400, 730});

    [[nodiscard]] bool start();
    [[nodiscard]] bool received(const QString &message);
    int count(const QString &message) const;
    // Everything the client has sent, with nothing still on its way: a
    // marker request sent last has arrived.
    QStringList sentSoFar();
    void sendStatus(const QString &type, const QString &id, const QString &status);

    QString houseXml;
    LoopbackServer server;
    UiRig rig;
};

// The client against the simulated house and its weather services on
// loopback, in process, the house in virtual time of its own.
struct SimulatedRig
{
    explicit SimulatedRig(sim::HouseState::Timing timing = {});

    [[nodiscard]] bool start();
    // Whether a status for the device comes back from the house.
    [[nodiscard]] bool statusArrives(const QString &id, qint32 status);

    ManualClock houseClock;
    sim::HouseState house;
    sim::SimServer server;
    sim::SimWeatherServer weather;
    // One per camera of the house file, in its order; their frames come with
    // houseClock.
    std::vector<std::unique_ptr<sim::SimCamera>> cameras;
    UiRig rig;
    QList<StatusChangeEventArgs> statuses;
};

} // namespace dalvo::test
