// The whole client's camera view measured beside ffmpeg on the same stream, in
// one run. A child process of its own plays the house and its camera (so that
// its drawing is not counted); the client runs in this process, offscreen
// (Qt Quick's software renderer), with the garage camera's full-screen view
// open in a phone's window and in a tablet's: the link, the hub, the QML
// screen, the stream reader, the decoder and the picture item. Printed: CPU time of the whole process per shown
// frame (a picture that reached the scene graph), then that of
// `ffmpeg -f mjpeg -i URL -pix_fmt bgra -f null -` per frame on the same
// stream, and their ratio (ours / ffmpeg; below 1 is cheaper), at 640 x 480
// and 1920 x 1080, 30 fps, each side three times in turns and the medians
// compared; ffmpeg's CPU time includes its start. Then a
// 1920 x 1080 stream at 120 fps from pictures drawn once, in the tablet's
// window, where decoding may not keep up: pictures shown and superseded,
// how many newer pictures had arrived when each was shown, and how late a
// 100 ms timer of the event loop fired. Without ffmpeg on the PATH its pair is
// skipped.
//   bench_camera_client [seconds per run, default 5]

#include "DalvoClient.h"
#include "HouseFile.h"
#include "HouseState.h"
#include "Median.h"
#include "SimCamera.h"
#include "SimServer.h"
#include "camera/FullVideoView.h"
#include "camera/MJPGFullViewer.h"
#include "devices/DeviceManager.h"
#include "time/SystemClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

const QString CameraKey = QStringLiteral("cam1");
const QString CameraDevice = QStringLiteral("22");
const QString Password = QStringLiteral("bench");
// The picture is scaled to the window, as a person sees it: a phone held
// upright and a tablet held across.
constexpr QSize PhoneSize(400, 730);
constexpr QSize TabletSize(1280, 800);
constexpr int RingPictures = 32;
constexpr int TimerMs = 100;
// Runs of each side per pair, compared by their medians.
constexpr int Rounds = 3;

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The child: the simulated house with its one camera; prints the house's
// port, the stream's URL and the ring's part size, then serves until killed.
int serve(int fps, QSize size, int ring)
{
    using namespace dalvo::sim;
    const auto file = HouseFile::readFile(HouseFile::DefaultPath, nullptr);
    if (!file || file->simulatedCameras().size() != 1)
        return 1;
    HouseState house(*file, dalvo::SystemClock::instance(), {});
    house.setCameraSize(size);
    SimCamera camera(house, CameraKey, dalvo::SystemClock::instance(), {fps, size, ring});
    if (!camera.listen(0))
        return 1;
    house.setCameraAddresses({QStringLiteral("127.0.0.1:%1").arg(camera.port())});
    SessionSettings session;
    session.password = Password;
    SimServer server(house, session);
    if (!server.listen(0))
        return 1;
    std::printf("%u http://127.0.0.1:%u%s %lld\n", unsigned(server.port()), unsigned(camera.port()),
                qPrintable(house.cameraCommand(CameraKey, QStringLiteral("URL"))),
                static_cast<long long>(camera.ringPartSize()));
    std::fflush(stdout);
    return QGuiApplication::exec();
}

struct House
{
    House(const QString &self, int fps, QSize size, int ring)
    {
        process.start(self,
                      {QStringLiteral("--serve"), QString::number(fps),
                       QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QString::number(ring)});
        if (!process.waitForReadyRead(30000))
            return;
        const QStringList fields = QString::fromUtf8(process.readLine()).trimmed().split(u' ');
        if (fields.size() != 3)
            return;
        port = fields.at(0);
        streamUrl = fields.at(1);
        partSize = fields.at(2).toLongLong();
    }
    ~House()
    {
        process.kill();
        process.waitForFinished();
    }
    House(const House &) = delete;
    House &operator=(const House &) = delete;

    QProcess process;
    QString port;
    QString streamUrl;
    qint64 partSize = 0;
};

struct Run
{
    double cpu = 0;
    quint64 shown = 0;
    // Frames the window drew, with a new picture or not.
    quint64 drawn = 0;
    quint64 superseded = 0;
    // Pictures decoded, shown or replaced before the window drew them.
    quint64 decoded = 0;
    // Newer pictures already received when a picture was shown: the most.
    int oldest = -1;
    // How late the 100 ms timer fired: the most, in ms.
    qint64 timerLateMs = 0;
};

// Runs the event loop, without spinning, until `condition` holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!condition())
        loop.exec();
    return condition();
}

// Runs the event loop for `ms`.
void pass(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

std::optional<Run> failed(const char *what)
{
    std::fprintf(stderr, "bench_camera_client: %s\n", what);
    return std::nullopt;
}

// The client with the camera's full-screen view open for `seconds`.
std::optional<Run> client(const House &house, QSize windowSize, int seconds)
{
    QTemporaryDir profile;
    dalvo::DalvoClient::Places places;
    places.settingsFile = profile.filePath(QStringLiteral("client.ini"));
    places.credentialService = QStringLiteral("DalvoClientBench");
    dalvo::DalvoClient client(dalvo::DeploymentConfig {}, dalvo::SystemClock::instance(), places);
    client.storage().setActiveServer({QStringLiteral("Bench"), QStringLiteral("127.0.0.1"), house.port, Password});
    if (!client.start(windowSize))
        return failed("the client's screens did not load");
    dalvo::MainView &hub = client.hub();
    // The camera commands are asked for newest first: "H" comes last.
    const auto commandsIn = [&hub] {
        const dalvo::DeviceManager *devices = hub.DManager();
        return devices && !devices->GetWebcamsCommand(CameraKey, QStringLiteral("H")).isEmpty();
    };
    if (!waitFor(commandsIn, 30000))
        return failed("the camera's commands did not come");
    hub.NavigatorFullVideoView(CameraDevice);
    dalvo::Screen *top = hub.screens()->top();
    if (!top || top->kind() != dalvo::Screen::Kind::FullVideo)
        return failed("the camera's full-screen view did not open");
    const dalvo::MJPGFullViewer &reader = static_cast<dalvo::FullVideoView *>(top)->reader();
    if (!waitFor([&reader] { return reader.publishedCount() > 0; }, 20000))
        return failed("the camera view did not show a picture");
    // Let the screen's slide settle before the measured window.
    pass(1000);

    // Every picture that reaches the scene graph, looked at while the event
    // thread waits for the synchronisation.
    std::atomic<bool> measuring = false;
    Run run;
    qint64 lastPicture = 0;
    QObject::connect(
        client.window(), &QQuickWindow::afterSynchronizing, client.window(),
        [&] {
            const QImage &picture = reader.bitmapData();
            if (!measuring)
                return;
            ++run.drawn;
            if (picture.cacheKey() == lastPicture)
                return;
            lastPicture = picture.cacheKey();
            ++run.shown;
            if (house.partSize > 0) {
                const qint64 received = reader.receivedBytes() / house.partSize;
                const int code = dalvo::sim::SimCamera::frameCode(picture);
                const qint64 newer = (received - 1 - code) % RingPictures;
                run.oldest = std::max(run.oldest, int((newer + RingPictures) % RingPictures));
            }
        },
        Qt::DirectConnection);
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QElapsedTimer sinceTick;
    QObject::connect(&ticks, &QTimer::timeout, &ticks,
                     [&] { run.timerLateMs = std::max(run.timerLateMs, sinceTick.restart() - TimerMs); });

    const quint64 supersededBefore = reader.supersededCount();
    const quint64 decodedBefore = reader.publishedCount();
    const double before = cpuSeconds(RUSAGE_SELF);
    measuring = true;
    sinceTick.start();
    ticks.start(TimerMs);
    pass(seconds * 1000);
    measuring = false;
    run.cpu = cpuSeconds(RUSAGE_SELF) - before;
    run.superseded = reader.supersededCount() - supersededBefore;
    run.decoded = reader.publishedCount() - decodedBefore;
    hub.screens()->close();
    return run;
}

Run ffmpeg(const QString &program, const QString &url, int seconds)
{
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    QProcess process;
    process.start(program,
                  {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-f"),
                   QStringLiteral("mjpeg"), QStringLiteral("-i"), url, QStringLiteral("-t"), QString::number(seconds),
                   QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), QStringLiteral("-f"), QStringLiteral("null"),
                   QStringLiteral("-")});
    process.waitForFinished(seconds * 1000 + 30000);
    const QString log = QString::fromUtf8(process.readAllStandardError());
    Run run;
    run.cpu = cpuSeconds(RUSAGE_CHILDREN) - before;
    const auto frames = QRegularExpression(QStringLiteral("frame=\\s*(\\d+)")).globalMatch(log);
    for (auto matches = frames; matches.hasNext();)
        run.shown = matches.next().captured(1).toULongLong();
    return run;
}

double perFrame(const Run &run)
{
    return run.cpu / double(std::max<quint64>(1, run.shown));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Passwords of this run go nowhere: there is no credential store to reach.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DalvoClientBench"));
    QStandardPaths::setTestModeEnabled(true);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == u"--serve") {
        const QStringList sides = arguments.at(3).split(u'x');
        return serve(arguments.at(2).toInt(), QSize(sides.value(0).toInt(), sides.value(1).toInt()),
                     arguments.at(4).toInt());
    }
    const int seconds = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;
    const QString self = QCoreApplication::applicationFilePath();
    const QString ffmpegProgram = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));

    for (const QSize window : {PhoneSize, TabletSize}) {
        for (const QSize size : {QSize(640, 480), QSize(1920, 1080)}) {
            const House house(self, 30, size, 0);
            std::vector<double> oursPerFrame;
            std::vector<double> ffmpegPerFrame;
            quint64 shown = 0;
            quint64 drawn = 0;
            // In turns, so that a burst of other work on the machine weighs
            // on both sides alike.
            for (int round = 0; round < Rounds; ++round) {
                const std::optional<Run> ours = client(house, window, seconds);
                if (!ours)
                    return 1;
                oursPerFrame.push_back(perFrame(*ours));
                shown += ours->shown;
                drawn += ours->drawn;
                if (!ffmpegProgram.isEmpty())
                    ffmpegPerFrame.push_back(perFrame(ffmpeg(ffmpegProgram, house.streamUrl, seconds)));
            }
            std::printf("%dx%d at 30 fps in a %dx%d window: client %.3f ms CPU per shown frame (%llu shown, %llu "
                        "drawn)",
                        size.width(), size.height(), window.width(), window.height(), 1000 * median(oursPerFrame),
                        static_cast<unsigned long long>(shown), static_cast<unsigned long long>(drawn));
            if (ffmpegProgram.isEmpty()) {
                std::printf("; ffmpeg not found, pair skipped\n");
                continue;
            }
            std::printf(", ffmpeg %.3f ms: ratio %.2f\n", 1000 * median(ffmpegPerFrame),
                        median(oursPerFrame) / median(ffmpegPerFrame));
            std::fflush(stdout);
        }
    }

    // In the tablet's window the pictures are decoded at their full size.
    const House flood(self, 120, QSize(1920, 1080), RingPictures);
    const std::optional<Run> run = client(flood, TabletSize, seconds);
    if (!run)
        return 1;
    std::printf("1920x1080 at 120 fps for %d s: %llu shown, %llu decoded, %llu superseded undecoded; newer "
                "pictures received when one was shown: at most %d; 100 ms timer late by at most %lld ms\n",
                seconds, static_cast<unsigned long long>(run->shown), static_cast<unsigned long long>(run->decoded),
                static_cast<unsigned long long>(run->superseded), run->oldest,
                static_cast<long long>(run->timerLateMs));
    return 0;
}
