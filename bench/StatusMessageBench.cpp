// The link's work for each status message the server sends: cut out of the
// received bytes, logged and read into a broadcast, with no room open and
// with a room of 900 controls open; beside it, finding the same messages'
// end markers with memchr, the least any reading must do.
//
// Compare StatusMessage/0 and StatusMessage/900 with MemchrFraming, all per
// message.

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
#include "location/LocationView.h"
#include "log/Logger.h"
#include "time/SystemClock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QString>

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

constexpr int Messages = 1000;
constexpr int RoomDevices = 900;

// The hub as far as a room and the dispatch see it.
class BenchHouse final : public dalvo::StatusFeed, public dalvo::HouseAccess, private dalvo::MessageDispatch::Receiver
{
public:
    explicit BenchHouse(const QString &deviceListXml)
        : m_devices(std::make_unique<dalvo::DeviceManager>(deviceListXml))
        , m_dispatch(*this)
    {
    }

    void receive(const QString &message) { m_dispatch.ProcessServerMessage(message); }

    dalvo::DeviceManager *DManager() const override { return m_devices.get(); }
    bool IsDemoMode() const override { return false; }
    void SendServerRequest(const QString &) override { }

private:
    dalvo::DeviceManager *devices() const override { return m_devices.get(); }
    void broadcastStatus(const dalvo::StatusChangeEventArgs &event) override { emit statusChange(event); }
    void broadcastThermostatStatus(const dalvo::StatusChangeEventArgs &event) override
    {
        emit thermostatStatusChange(event);
    }
    void takeHouseDetails(const dalvo::Token &, const QString &) override { }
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

void StatusMessage(benchmark::State &state)
{
    BenchHouse house(room());
    NoNavigator navigator;
    QNetworkAccessManager network;
    std::unique_ptr<dalvo::LocationView> view;
    if (state.range(0) > 0) {
        view = std::make_unique<dalvo::LocationView>(
            house, house, dalvo::SystemClock::instance(), dalvo::LocationPageDetails(QStringLiteral("Room"), QString()),
            [&](const QString &type) {
                return dalvo::makeDeviceControl(type, house, navigator, network, dalvo::SystemClock::instance());
            },
            [] { return nullptr; });
        view->build();
    }
    const QByteArray bytes = statuses();
    dalvo::MessageFramer framer(qsizetype(32) * 1024 * 1024);
    for (auto _ : state) {
        framer.append(bytes);
        while (const std::optional<QString> message = framer.next()) {
            dalvo::Logger::Log(QStringLiteral("Rec ") + dalvo::MessageLogText::received(*message));
            house.receive(*message);
        }
    }
    state.SetItemsProcessed(state.iterations() * Messages);
}

} // namespace

BENCHMARK(MemchrFraming)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatusMessage)->Arg(0)->Arg(RoomDevices)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // The room's timers need an application.
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
