// The link's work for each status message the server sends: cut out of the
// received bytes, logged and read into a broadcast, with no room open and
// with a room of 900 controls open; beside it, finding the same messages'
// end markers with memchr, the least any reading must do.
//
// Compare StatusMessage/0 and StatusMessage/900 with MemchrFraming, all per
// message.
//
// Then a 100 ms timer's longest interval while a loopback server floods the
// link with status messages faster than they can be read into the 900-control
// room, beside the same timer and room with the link idle (TimerUnderFlood
// with TimerIdle). Under 2 x, the timer is never late by 100 ms.

#include "FloodServer.h"
#include "RunBenchmarks.h"
#include "controls/DeviceControls.h"
#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "house/Navigator.h"
#include "house/StatusChangeEventArgs.h"
#include "house/StatusFeed.h"
#include "hub/MessageDispatch.h"
#include "link/MessageFramer.h"
#include "link/MessageLogText.h"
#include "link/TcpCommunicationClient.h"
#include "location/LocationView.h"
#include "time/SystemClock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr int Messages = 1000;
constexpr int RoomDevices = 900;
constexpr int TimerPeriodMs = 100;
constexpr int TimerTicks = 20;
// Far more than the client reads into a 900-control room, yet bounded: the
// link keeps what it has not read yet.
constexpr int FloodBatchesPerSecond = 200;

// The hub as far as a room and the dispatch see it.
class BenchHouse final : public dalvo::StatusFeed, public dalvo::HouseAccess, private dalvo::MessageDispatch::Receiver
{
public:
    explicit BenchHouse(const QString &deviceListXml)
        : m_devices(std::make_unique<dalvo::DeviceManager>(deviceListXml))
        , m_dispatch(*this)
    {
    }

    void receive(dalvo::ReceivedMessage message) { m_dispatch.ProcessServerMessage(std::move(message)); }

    dalvo::DeviceManager *DManager() const override { return m_devices.get(); }
    bool IsDemoMode() const override { return false; }
    bool linkDown() const override { return false; }
    void SendServerRequest(const QString &) override { }

private:
    dalvo::DeviceManager *devices() const override { return m_devices.get(); }
    void broadcastStatus(const dalvo::StatusChangeEventArgs &event) override { emit statusChange(event); }
    void broadcastThermostatStatus(const dalvo::StatusChangeEventArgs &event) override
    {
        emit thermostatStatusChange(event);
    }
    void takeHouseDetails(dalvo::ReceivedMessage &, const QString &) override { }
    void answerChallenge(const QString &) override { }

    std::unique_ptr<dalvo::DeviceManager> m_devices;
    dalvo::MessageDispatch m_dispatch;
};

// A room of switches opens nothing.
struct NoNavigator final : dalvo::Navigator
{
    void NavigatorLocationView(const dalvo::LocationPageDetails &) override { }
    void NavigatorThermostatView(const QString &) override { }
    void NavigatorThermostatCoolView(const QString &) override { }
    void NavigatorThermostatHeatView(const QString &) override { }
    void NavigatorWeatherForecastView(const QString &) override { }
    void NavigatorFullVideoView(const QString &) override { }
};

// One room of switches.
QString room()
{
    QString xml = QStringLiteral("<Devices>");
    for (int i = 0; i < RoomDevices; ++i)
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>Room</LOCATION><TYPE>1</TYPE><NAME>Lamp %1</NAME>"
                              "<GN>Ground</GN><GID>3</GID></Device>")
                   .arg(i);
    return xml + QStringLiteral("</Devices>");
}

// Statuses of the room's devices in turn, as they come off the wire.
QByteArray statuses()
{
    QByteArray bytes;
    for (int i = 0; i < Messages; ++i)
        bytes += "1=1,200000=" + QByteArray::number(i % RoomDevices) + ",10001=" + QByteArray::number(i % 256) + '^';
    return bytes;
}

void MemchrFraming(benchmark::State &state)
{
    const QByteArray bytes = statuses();
    for (auto _ : state) {
        int found = 0;
        const char *at = bytes.constData();
        const char *end = at + bytes.size();
        while (const void *marker = std::memchr(at, dalvo::MessageFramer::EndMarker, size_t(end - at))) {
            at = static_cast<const char *>(marker) + 1;
            ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * Messages);
}

// The house with the room open or not, as the hub keeps it.
class OpenHouse
{
public:
    explicit OpenHouse(bool roomOpen)
        : house(room())
    {
        if (!roomOpen)
            return;
        m_view = std::make_unique<dalvo::LocationView>(
            house, house, dalvo::SystemClock::instance(), dalvo::LocationPageDetails(QStringLiteral("Room"), QString()),
            [this](const QString &type) {
                return dalvo::makeDeviceControl(type, house, m_navigator, m_network, dalvo::SystemClock::instance());
            },
            [] { return nullptr; });
        m_view->build();
    }

    // What the hub does with each message the link hands over.
    void receive(dalvo::ReceivedMessage message)
    {
        dalvo::MessageLogText::logReceived(message);
        house.receive(std::move(message));
    }

    BenchHouse house;

private:
    NoNavigator m_navigator;
    QNetworkAccessManager m_network;
    std::unique_ptr<dalvo::LocationView> m_view;
};

void StatusMessage(benchmark::State &state)
{
    OpenHouse open(state.range(0) > 0);
    const QByteArray bytes = statuses();
    dalvo::MessageFramer framer(qsizetype(32) * 1024 * 1024);
    for (auto _ : state) {
        framer.append(bytes);
        while (std::optional<dalvo::ReceivedMessage> message = framer.next())
            open.receive(std::move(*message));
    }
    state.SetItemsProcessed(state.iterations() * Messages);
}

// The longest interval between ticks of a 100 ms timer, in seconds.
double longestTimerInterval(QEventLoop &loop)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(TimerPeriodMs);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (++ticks == TimerTicks)
            loop.quit();
    });
    clock.start();
    timer.start();
    loop.exec();
    return double(longest) / 1e9;
}

void TimerIdle(benchmark::State &state)
{
    OpenHouse open(true);
    for (auto _ : state) {
        QEventLoop loop;
        state.SetIterationTime(longestTimerInterval(loop));
    }
}

void TimerUnderFlood(benchmark::State &state)
{
    OpenHouse open(true);
    for (auto _ : state) {
        const dalvo::test::FloodServer server(statuses(), FloodBatchesPerSecond);
        dalvo::TcpCommunicationClient link;
        QEventLoop loop;
        bool flooding = false;
        QObject::connect(&link, &dalvo::TcpCommunicationClient::serverData, &loop, [&](dalvo::ServerCommEvent &event) {
            if (event.Received())
                open.receive(event.takeReceived());
            if (!std::exchange(flooding, true))
                loop.quit();
        });
        // Timed from the first message on, when the flood is under way.
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        loop.exec();
        state.SetIterationTime(longestTimerInterval(loop));
        link.CloseComm();
    }
}

} // namespace

BENCHMARK(MemchrFraming)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatusMessage)->Arg(0)->Arg(RoomDevices)->Unit(benchmark::kMicrosecond);
BENCHMARK(TimerIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TimerUnderFlood)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The room's timers need an application.
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
