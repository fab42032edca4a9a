// The memory a big house message costs on its way in, each figure beside its
// baseline in one run. Printed: our figure, the baseline and their ratio.
//   1. A 21.8 MB house message up to the parse of its list: the link gathers
//      it from 64 KiB reads and logs it, the dispatch reads its leading item
//      and the list's Base64 is decoded; beside the message's own size.
//   2. A 100,000-device house: the same, the message let go once its list
//      is decoded and the list indexed, as the hub does; beside the house's
//      baseline (BigHouse.h), a bare reader holding the list it reads.
// Memory is the growth of the peak resident size over the size before, the
// peak reset for each figure (/proc/self/clear_refs).
//   bench_house_memory

#include "BigHouse.h"
#include "PeakGrowth.h"
#include "devices/DeviceManager.h"
#include "hub/MessageDispatch.h"
#include "link/ReceivedMessage.h"
#include "text/Base64.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {

// How far the resident size peaks above its size before, while `work` runs.
qint64 peakGrowth(const std::function<void()> &work)
{
    const dalvo::test::PeakGrowth growth;
    work();
    return growth.bytes();
}

// Every entry a new location and every tenth a new group, as in a large house
// with rooms of their own.
QByteArray deviceList(int count)
{
    QByteArray xml = "<Devices>";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<Device><ID>" + n + "</ID><LOCATION>Room " + n + "</LOCATION><TYPE>6</TYPE><NAME>Lamp " + n
            + "</NAME><GN>Group " + QByteArray::number(i / 10) + "</GN><GID>3</GID></Device>";
    }
    return xml + "</Devices>";
}

// The hub's part of the house details: the list decoded, the message let go
// and the list indexed if asked.
class BenchHub final : private dalvo::MessageDispatch::Receiver
{
public:
    explicit BenchHub(bool index)
        : m_index(index)
    {
    }

    // The bytes as the link receives them, read after read.
    void receive(const QByteArray &stream)
    {
        dalvo::bench::deliverAsTheLink(
            stream, [this](dalvo::ReceivedMessage message) { m_dispatch.ProcessServerMessage(std::move(message)); });
    }

    qsizetype locations() const { return m_devices ? m_devices->LocationsNames().size() : 0; }

private:
    dalvo::DeviceManager *devices() const override { return m_devices.get(); }
    void broadcastStatus(const dalvo::StatusChangeEventArgs &) override { }
    void broadcastThermostatStatus(const dalvo::StatusChangeEventArgs &) override { }
    void takeHouseDetails(dalvo::ReceivedMessage &message, const QString &) override
    {
        m_list = dalvo::Base64::DecodeToBytes(message.piece(2).value_or(QByteArrayView()));
        message = dalvo::ReceivedMessage();
        if (m_index)
            m_devices = std::make_unique<dalvo::DeviceManager>(QByteArrayView(m_list));
    }
    void answerChallenge(const QString &) override { }

    bool m_index;
    dalvo::MessageDispatch m_dispatch {*this};
    QByteArray m_list;
    std::unique_ptr<dalvo::DeviceManager> m_devices;
};

void printRow(const char *what, qint64 ours, qint64 baseline)
{
    const double mib = 1024.0 * 1024.0;
    std::printf("%-62s | %8.1f MiB | %8.1f MiB | %.2f x\n", what, double(ours) / mib, double(baseline) / mib,
                double(ours) / double(baseline));
}

} // namespace

int main()
{
    // The logging category stays quiet: its lines are no part of the figure.
    qputenv("QT_LOGGING_RULES", "dalvo.client.info=false");
    std::printf("%-62s | %12s | %12s | %s\n", "What", "Ours", "Baseline", "Ratio");

    {
        // About 125 bytes a device: a message of 21.8 MB.
        const QByteArray message = dalvo::bench::houseMessage(deviceList(130800));
        const qint64 ours = peakGrowth([&] { BenchHub(false).receive(message); });
        printRow("A 21.8 MB house message before parsing / its size", ours, message.size());
    }
    {
        const QByteArray list = deviceList(100000);
        const QByteArray message = dalvo::bench::houseMessage(list);
        const qint64 ours = peakGrowth([&] {
            BenchHub hub(true);
            hub.receive(message);
            if (hub.locations() != 100000)
                std::printf("the house was not indexed whole\n");
        });
        const qint64 bare = peakGrowth([&] {
            if (dalvo::bench::bareReadAsReceived(list) == 0)
                std::printf("the bare read read nothing\n");
        });
        printRow("Peak memory for a 100,000-device house / a bare XML read", ours, bare);
        std::printf("  ours: the house message from the link's reads to the indexed house, the list kept\n  %s\n",
                    dalvo::bench::BaselineTerms);
    }
    return 0;
}
