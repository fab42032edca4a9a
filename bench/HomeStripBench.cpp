// The home strip of a large house measured beside its baselines in one run,
// the whole client offscreen (QML included):
//   - first, as a client meets its first house, a 100,000-device house's
//     peak memory from its message (handed over as the link's reads gather
//     it) to the first frame, beside the house's baseline (BigHouse.h);
//   - a strip of N groups (ten rooms each): the tiles rebuilt and drawn,
//     beside indexing the same list; the time per group should not grow;
//   - a 100,000-device house: its list loaded until the first frame shows
//     its tiles, beside a bare QXmlStreamReader pass over the same list, and
//     the part of it that is the strip's;
//   - one resize (a phone turned sideways) with that house: the time to the
//     next frame and what the resident memory grew by;
//   - one group with 100,000 rooms: loaded until its first frame, beside
//     indexing the same list, with the peak memory of each.
// Each row prints our figure, its baseline and the ratio (ours / baseline).
//   bench_home_strip [--groups 200,1600,5000] [--devices 100000] [--rooms 100000]

#include "BigHouse.h"
#include "DalvoClient.h"
#include "PeakGrowth.h"
#include "devices/DeviceManager.h"
#include "link/ReceivedMessage.h"
#include "time/SystemClock.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// One device a room, a new group every roomsPerGroup rooms.
QString deviceList(int devices, int roomsPerGroup)
{
    QString xml = QStringLiteral("<Devices>");
    for (int i = 0; i < devices; ++i) {
        const QString n = QString::number(i);
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>Room %1</LOCATION><TYPE>6</TYPE><NAME>Lamp %1</NAME>"
                              "<GN>Group %2</GN><GID>3</GID></Device>")
                   .arg(n, QString::number(i / roomsPerGroup));
    }
    return xml + QStringLiteral("</Devices>");
}

constexpr double MiB = 1024.0 * 1024.0;

struct Measure
{
    double seconds = 0;
    // What the peak resident memory rose above the resident memory before.
    double peakMiB = 0;
};

Measure measure(const std::function<void()> &work)
{
    const dalvo::test::PeakGrowth growth;
    QElapsedTimer timer;
    timer.start();
    work();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    return {seconds, double(growth.bytes()) / MiB};
}

void bareRead(const QString &xml)
{
    QXmlStreamReader reader(xml);
    qsizetype characters = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            characters += reader.text().size();
    }
    if (characters < 0)
        std::printf("unreachable\n");
}

void index(const QString &xml)
{
    const dalvo::DeviceManager manager(xml);
    if (manager.GNames().isEmpty())
        std::printf("no groups indexed\n");
}

void row(const char *what, double ours, double baseline, const char *unit = "s")
{
    std::printf("%-58s %10.4f %s  baseline %10.4f %s  ratio %6.2f x\n", what, ours, unit, baseline, unit,
                baseline > 0 ? ours / baseline : 0.0);
    std::fflush(stdout);
}

class Strip
{
public:
    explicit Strip(QSize size)
        : m_client(m_config, dalvo::SystemClock::instance(), places())
    {
        m_started = m_client.start(size);
        drawn();
    }

    bool started() const { return m_started; }
    dalvo::MainView &hub() { return m_client.hub(); }

    // Lets the home screen's own reactions run, then draws a frame; the
    // number of tiles it shows.
    int drawn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const QImage frame = m_client.window()->grabWindow();
        int tiles = 0;
        count(m_client.window()->contentItem(), tiles);
        return frame.isNull() ? -1 : tiles;
    }

    void resize(QSize size) { m_client.window()->resize(size); }

    // The bytes as the link receives them, read after read, each message
    // logged and handed to the hub as the link hands it over.
    void receive(const QByteArray &stream)
    {
        dalvo::bench::deliverAsTheLink(
            stream, [this](dalvo::ReceivedMessage message) { hub().ProcessServerMessage(std::move(message)); });
    }

private:
    dalvo::DalvoClient::Places places()
    {
        dalvo::DalvoClient::Places places;
        places.settingsFile = m_folder.filePath(QStringLiteral("settings.ini"));
        places.credentialService = QStringLiteral("DalvoClientBench");
        return places;
    }

    static void count(const QQuickItem *item, int &tiles)
    {
        if (item->objectName() == QLatin1String("groupTile") && item->isVisible())
            ++tiles;
        for (const QQuickItem *child : item->childItems())
            count(child, tiles);
    }

    QTemporaryDir m_folder;
    dalvo::DeploymentConfig m_config;
    dalvo::DalvoClient m_client;
    bool m_started = false;
};

// The peak memory of a big house from its message to the first frame, taken
// while no house but the demo's was loaded before, as a client meets its
// first house; the house before comes back, so that the rows after load over
// what they did without it.
void firstHouseMemory(Strip &strip, int devices)
{
    const QByteArray before = strip.hub().activeXML().toUtf8();
    strip.hub().ClearLocations();
    strip.drawn();
    const QByteArray list = deviceList(devices, 10).toUtf8();
    const QByteArray houseMessage = dalvo::bench::houseMessage(list);
    const Measure bare = measure([&] {
        if (dalvo::bench::bareReadAsReceived(list) == 0)
            std::printf("the bare read read nothing\n");
    });
    const Measure received = measure([&] {
        strip.receive(houseMessage);
        strip.drawn();
    });
    const QByteArray what
        = QStringLiteral("%1-device house: peak memory, message to first frame").arg(devices).toUtf8();
    row(what.constData(), received.peakMiB, bare.peakMiB, "MiB");
    std::printf("  ours: the house message from the link's reads through the hub to the first frame\n  %s\n",
                dalvo::bench::BaselineTerms);
    strip.hub().LoadDeviceXml(before);
    strip.drawn();
}

QList<int> numbers(const QString &text)
{
    QList<int> list;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        list.append(part.toInt());
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCommandLineParser parser;
    const QCommandLineOption groupsOption(QStringLiteral("groups"), QStringLiteral("Strip sizes."),
                                          QStringLiteral("list"), QStringLiteral("200,1600,5000"));
    const QCommandLineOption devicesOption(QStringLiteral("devices"), QStringLiteral("Devices of the large house."),
                                           QStringLiteral("count"), QStringLiteral("100000"));
    const QCommandLineOption roomsOption(QStringLiteral("rooms"), QStringLiteral("Rooms of the one group."),
                                         QStringLiteral("count"), QStringLiteral("100000"));
    parser.addOptions({groupsOption, devicesOption, roomsOption});
    parser.addHelpOption();
    parser.process(app);

    Strip strip(QSize(400, 730));
    if (!strip.started()) {
        std::fprintf(stderr, "The screens did not load\n");
        return 1;
    }

    const int devices = parser.value(devicesOption).toInt();
    if (devices > 0)
        firstHouseMemory(strip, devices);

    for (const int groups : numbers(parser.value(groupsOption))) {
        const QString xml = deviceList(groups * 10, 10);
        strip.hub().LoadDeviceXml(xml);
        strip.drawn();
        const Measure tiles = measure([&] {
            strip.hub().ReloadDeviceXml(xml);
            strip.drawn();
        });
        const Measure indexing = measure([&] { index(xml); });
        const QByteArray what
            = QStringLiteral("Home strip with %1 groups: tiles and a frame / indexing").arg(groups).toUtf8();
        row(what.constData(), tiles.seconds, indexing.seconds);
        const QByteArray each = QStringLiteral("  the same per group").toUtf8();
        row(each.constData(), 1e6 * tiles.seconds / groups, 1e6 * indexing.seconds / groups, "us");
    }

    if (devices > 0) {
        strip.hub().ClearLocations();
        strip.drawn();
        const QString xml = deviceList(devices, 10);
        const Measure read = measure([&] { bareRead(xml); });
        int shown = 0;
        const Measure loaded = measure([&] {
            strip.hub().LoadDeviceXml(xml);
            shown = strip.drawn();
        });
        const QByteArray what
            = QStringLiteral("%1-device house: list to first frame / bare read").arg(devices).toUtf8();
        row(what.constData(), loaded.seconds, read.seconds);
        // The reading and indexing are the device manager's; the tiles, built
        // again from the list it holds, and the frame are the strip's.
        const Measure tiles = measure([&] {
            strip.hub().ReloadDeviceXml(xml);
            strip.drawn();
        });
        row("  of it the tiles and a frame / bare read", tiles.seconds, read.seconds);
        std::printf("  tiles on screen: %d\n", shown);

        const double residentBefore = double(dalvo::test::statusBytes("VmRSS")) / MiB;
        const Measure turned = measure([&] {
            strip.resize(QSize(730, 400));
            strip.drawn();
        });
        const double grown = double(dalvo::test::statusBytes("VmRSS")) / MiB - residentBefore;
        row("  one resize to the next frame / the bare read", turned.seconds, read.seconds);
        std::printf("  one resize: %.1f MiB peak added, resident %+.1f MiB\n", turned.peakMiB, grown);
        strip.resize(QSize(400, 730));
        strip.drawn();
    }

    const int rooms = parser.value(roomsOption).toInt();
    if (rooms > 0) {
        strip.hub().ClearLocations();
        strip.drawn();
        const QString xml = deviceList(rooms, rooms);
        const Measure indexing = measure([&] { index(xml); });
        const Measure opened = measure([&] {
            strip.hub().LoadDeviceXml(xml);
            strip.drawn();
        });
        const QByteArray what
            = QStringLiteral("One group with %1 rooms: list to first frame / indexing").arg(rooms).toUtf8();
        row(what.constData(), opened.seconds, indexing.seconds);
        row("  peak memory added", opened.peakMiB, indexing.peakMiB, "MiB");
    }
    return 0;
}
