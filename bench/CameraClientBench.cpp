// The client's camera stream measured beside ffmpeg on the same stream, in one
// run: a simulated camera (in a child process of its own, so its drawing is
// not counted) streams at 30 fps; the client's stream reader (the HTTP reply,
// the marker search, the decode into the shown QImage) runs for a while, and
// then `ffmpeg -f mjpeg -i URL -pix_fmt bgra -f null -` for as long. Printed:
// CPU time per shown frame of each and their ratio (ours / ffmpeg; below 1
// is cheaper), at 640 x 480 and 1920 x 1080; then a 1920 x 1080 stream at
// 120 fps, where decoding cannot keep up: pictures superseded and shown.
// Without ffmpeg on the PATH its pair is skipped.
//   bench_camera_client [seconds per run, default 5]

#include "HouseFile.h"
#include "HouseState.h"
#include "SimCamera.h"
#include "camera/MJPGFullViewer.h"
#include "time/SystemClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

const QString CameraKey = QStringLiteral("cam1");

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The child: one simulated camera; prints its stream URL, serves until killed.
int serve(int fps, QSize size)
{
    const auto file = dalvo::sim::HouseFile::readFile(dalvo::sim::HouseFile::DefaultPath, nullptr);
    if (!file)
        return 1;
    dalvo::sim::HouseState house(*file, dalvo::SystemClock::instance(), {});
    house.setCameraSize(size);
    dalvo::sim::SimCamera camera(house, CameraKey, dalvo::SystemClock::instance(), {fps, size});
    if (!camera.listen(0))
        return 1;
    std::printf("http://127.0.0.1:%u%s\n", unsigned(camera.port()),
                qPrintable(house.cameraCommand(CameraKey, QStringLiteral("URL"))));
    std::fflush(stdout);
    return QGuiApplication::exec();
}

struct Run
{
    double cpu = 0;
    quint64 shown = 0;
    quint64 superseded = 0;
};

Run ours(const QString &url, int seconds)
{
    QNetworkAccessManager network;
    dalvo::MJPGFullViewer reader(network);
    reader.init(url, QString(), QString());
    QEventLoop loop;
    // The first picture starts the measured window.
    QObject::connect(&reader, &dalvo::CameraPictureSource::bitmapDataUpdate, &loop, &QEventLoop::quit);
    loop.exec();
    const quint64 shownBefore = reader.publishedCount();
    const quint64 supersededBefore = reader.supersededCount();
    const double before = cpuSeconds(RUSAGE_SELF);
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    QObject::disconnect(&reader, nullptr, &loop, nullptr);
    loop.exec();
    Run run {cpuSeconds(RUSAGE_SELF) - before, reader.publishedCount() - shownBefore,
             reader.supersededCount() - supersededBefore};
    reader.Stop();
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
    Run run {cpuSeconds(RUSAGE_CHILDREN) - before, 0, 0};
    const auto frames = QRegularExpression(QStringLiteral("frame=\\s*(\\d+)")).globalMatch(log);
    for (auto matches = frames; matches.hasNext();)
        run.shown = matches.next().captured(1).toULongLong();
    return run;
}

struct Camera
{
    Camera(const QString &self, int fps, QSize size)
    {
        process.start(self,
                      {QStringLiteral("--serve"), QString::number(fps),
                       QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
        if (process.waitForReadyRead(10000))
            url = QString::fromUtf8(process.readLine()).trimmed();
    }
    ~Camera()
    {
        process.kill();
        process.waitForFinished();
    }
    Camera(const Camera &) = delete;
    Camera &operator=(const Camera &) = delete;

    QProcess process;
    QString url;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == u"--serve") {
        const QStringList sides = arguments.at(3).split(u'x');
        return serve(arguments.at(2).toInt(), QSize(sides.value(0).toInt(), sides.value(1).toInt()));
    }
    const int seconds = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;
    const QString self = QCoreApplication::applicationFilePath();
    const QString ffmpegProgram = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));

    for (const QSize size : {QSize(640, 480), QSize(1920, 1080)}) {
        Camera camera(self, 30, size);
        if (camera.url.isEmpty())
            return 1;
        const Run client = ours(camera.url, seconds);
        const double clientPerFrame = client.cpu / double(std::max<quint64>(1, client.shown));
        std::printf("%dx%d at 30 fps: client %.3f ms CPU per shown frame (%llu shown)", size.width(), size.height(),
                    1000 * clientPerFrame, static_cast<unsigned long long>(client.shown));
        if (ffmpegProgram.isEmpty()) {
            std::printf("; ffmpeg not found, pair skipped\n");
            continue;
        }
        const Run reference = ffmpeg(ffmpegProgram, camera.url, seconds);
        const double referencePerFrame = reference.cpu / double(std::max<quint64>(1, reference.shown));
        std::printf(", ffmpeg %.3f ms (%llu frames): ratio %.2f\n", 1000 * referencePerFrame,
                    static_cast<unsigned long long>(reference.shown), clientPerFrame / referencePerFrame);
    }

    Camera fast(self, 120, QSize(1920, 1080));
    if (fast.url.isEmpty())
        return 1;
    const Run flood = ours(fast.url, seconds);
    std::printf("1920x1080 at 120 fps for %d s: %llu shown, %llu superseded undecoded\n", seconds,
                static_cast<unsigned long long>(flood.shown), static_cast<unsigned long long>(flood.superseded));
    return 0;
}
