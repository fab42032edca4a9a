// A room of many devices opened in the whole client, QML and all, in an
// offscreen window: from the tap to the frame drawn once every item the
// window meant to make is made, and the memory it takes at its peak; beside it, the same room's device list read bare
// (one QXmlStreamReader pass keeping each device's id, type and name), the least any opening must do.
//
// Compare OpenRoom/N with ReadRoomBare/N, both in real time; the counters
// give the peak growth of resident memory and its share per device.

#include "DalvoClient.h"
#include "PeakGrowth.h"
#include "RunBenchmarks.h"
#include "time/SystemClock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

namespace {

const QString Room = QStringLiteral("Big Room");

// Switches, dimmers, valves and events in turn, as a large room mixes them.
QString roomDevices(int count)
{
    static const QStringList types {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("400"),
                                    QStringLiteral("2000")};
    QString xml = QStringLiteral("<Devices>");
    for (int i = 0; i < count; ++i) {
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>%2</LOCATION><TYPE>%3</TYPE><NAME>Device %1</NAME>"
                              "<GN>Ground</GN><GID>3</GID></Device>")
                   .arg(QString::number(i + 1), Room, types[i % types.size()]);
    }
    return xml + QStringLiteral("</Devices>");
}

// Measures the peak growth of resident memory over what the iterations do;
// freed memory goes back to the system first, so that it is not reused.
class PeakMemory
{
public:
    void start() { m_growth.emplace(); }
    void stop() { m_peak = std::max(m_peak, m_growth->bytes()); }
    void report(benchmark::State &state) const
    {
        state.counters["peak_bytes"] = double(m_peak);
        state.counters["peak_bytes_per_device"] = double(m_peak) / double(state.range(0));
    }

private:
    std::optional<dalvo::test::PeakGrowth> m_growth;
    qint64 m_peak = 0;
};

struct BareDevice
{
    QString id;
    QString type;
    QString name;
};

void ReadRoomBare(benchmark::State &state)
{
    const QString xml = roomDevices(int(state.range(0)));
    PeakMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.start();
        state.ResumeTiming();
        std::vector<BareDevice> devices;
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = reader.name();
            if (name == QLatin1String("Device"))
                devices.emplace_back();
            else if (devices.empty())
                continue;
            else if (name == QLatin1String("ID"))
                devices.back().id = reader.readElementText();
            else if (name == QLatin1String("TYPE"))
                devices.back().type = reader.readElementText();
            else if (name == QLatin1String("NAME"))
                devices.back().name = reader.readElementText();
        }
        benchmark::DoNotOptimize(devices.data());
        state.PauseTiming();
        memory.stop();
        state.ResumeTiming();
    }
    memory.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

QQuickItem *screenStack(const QQuickWindow *window)
{
    return window->findChild<QQuickItem *>(QStringLiteral("screenStack"));
}

// Until the stack has no screen moving and the window is laid out.
void settle(QQuickWindow *window)
{
    QQuickItem *stack = screenStack(window);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (stack->property("busy").toBool());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OpenRoom(benchmark::State &state)
{
    QTemporaryDir profile;
    dalvo::DalvoClient::Places places;
    places.settingsFile = profile.filePath(QStringLiteral("settings.ini"));
    places.credentialService = QStringLiteral("DalvoClientBench");
    dalvo::DalvoClient client({}, dalvo::SystemClock::instance(), places);
    if (!client.start({400, 730})) {
        state.SkipWithError("the screens did not load");
        return;
    }
    QQuickWindow *window = client.window();
    const QQmlIncubationController *incubator = client.engine().incubationController();
    settle(window);
    client.hub().LoadDeviceXml(roomDevices(int(state.range(0))));
    settle(window);
    PeakMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.start();
        state.ResumeTiming();
        client.hub().openLocation(Room);
        // The room is open once the window has made every item it meant to
        // (in slices between frames), laid them out and drawn them.
        do {
            QCoreApplication::processEvents();
        } while (incubator->incubatingObjectCount() > 0);
        benchmark::DoNotOptimize(window->grabWindow());

        state.PauseTiming();
        memory.stop();
        settle(window);
        client.hub().screens()->close();
        settle(window);
        client.engine().collectGarbage();
        state.ResumeTiming();
    }
    memory.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(ReadRoomBare)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRoom)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Nothing of this run reaches a credential store or the person's files.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DalvoClientBench"));
    QStandardPaths::setTestModeEnabled(true);
    return runBenchmarks(argc, argv);
}
