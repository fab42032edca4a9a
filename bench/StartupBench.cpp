// Cold start of the client in demo mode beside a bare Qt Quick window, in one
// run: each program is started again and again, offscreen, with the same
// flags and a throw-away home, in pairs; a probe plugin loaded into both
// (startup/FirstFrameProbe.cpp) notes the first frame and the peak resident
// memory by then and ends the process. Then each is left idle, the client in
// a room of the demo house, whose devices never answer: the probe counts the
// process's wake-ups per second once the room has settled. Printed: the
// median of each, their ratio, and the JSON that bench/ratio_table.py reads.
//   bench_startup [--runs N] [--client PATH] [--baseline PATH] [--out FILE]

#include "Median.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

constexpr int StartTimeoutMs = 20000;
// The waiting controls' animation stops after five seconds.
constexpr int IdleSettleSeconds = 6;
constexpr int IdleWindowSeconds = 4;
const QString IdleRoom = QStringLiteral("Living Room");

struct Start
{
    double milliseconds = 0;
    double megabytes = 0;
    // Less swayed by a busy machine than the time to the frame.
    double cpuMilliseconds = 0;
};

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class Starter
{
public:
    explicit Starter(const QString &pluginPath)
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString path = m_home.filePath(QString::fromLatin1(name));
            QDir().mkpath(path);
            // The runtime folder is the user's alone, or Qt will not take it.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            m_environment.insert(QString::fromLatin1(name), path);
        }
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("QT_PLUGIN_PATH"), pluginPath);
        m_environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("firstframeprobe"));
        m_environment.insert(QStringLiteral("STARTUP_PROBE_OUT"), m_home.filePath(QStringLiteral("probe")));
    }

    // One start to the first frame; none when the program ended without one.
    std::optional<Start> start(const QString &program)
    {
        const QList<QByteArray> fields = run(program, {}, m_environment);
        if (fields.size() != 3)
            return std::nullopt;
        return Start {double(fields[0].toLongLong() - m_started) / 1e6, fields[1].toDouble() / 1024,
                      fields[2].toDouble() / 1e6};
    }

    // Wake-ups per second once settled; none when the program ended early.
    std::optional<double> idle(const QString &program, const QStringList &arguments)
    {
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("STARTUP_PROBE_IDLE"),
                           QStringLiteral("%1,%2").arg(IdleSettleSeconds).arg(IdleWindowSeconds));
        const QList<QByteArray> fields = run(program, arguments, environment);
        if (fields.size() != 1)
            return std::nullopt;
        return fields[0].toDouble();
    }

private:
    // The fields the probe wrote, none when it wrote nothing.
    QList<QByteArray> run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
    {
        QFile::remove(m_home.filePath(QStringLiteral("probe")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        m_started = monotonicNs();
        process.start(program, arguments);
        if (!process.waitForFinished(StartTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        QFile probe(m_home.filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::ReadOnly))
            return {};
        return probe.readAll().trimmed().split(' ');
    }

    qint64 m_started = 0;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
};

QJsonObject row(const QString &name, double value, const QString &unit)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("run_name"), name},
            {QStringLiteral("run_type"), "iteration"},
            {QStringLiteral("real_time"), value},
            {QStringLiteral("cpu_time"), value},
            {QStringLiteral("time_unit"), unit}};
}

} // namespace

int main(int argc, char *argv[])
{
    const QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Starts of each program."),
                                  QStringLiteral("N"), QStringLiteral("41"));
    const QCommandLineOption client(QStringLiteral("client"), QStringLiteral("The client to start."),
                                    QStringLiteral("PATH"), here + QStringLiteral("/../src/app/dalvo-client"));
    const QCommandLineOption baseline(QStringLiteral("baseline"), QStringLiteral("The bare window to start."),
                                      QStringLiteral("PATH"), here + QStringLiteral("/bench_bare_window"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Where the JSON goes."), QStringLiteral("FILE"));
    parser.addOptions({runs, client, baseline, out});
    parser.process(app);

    Starter starter(here + QStringLiteral("/startup-probe"));
    const QString programs[] = {parser.value(client), parser.value(baseline)};
    std::vector<double> times[2];
    std::vector<double> memory[2];
    std::vector<double> cpu[2];
    // One start each first, so that both run with the files in the page cache.
    for (const QString &program : programs) {
        if (!starter.start(program)) {
            std::fprintf(stderr, "bench_startup: %s showed no frame\n", qPrintable(program));
            return 1;
        }
    }
    // Each pair in an order of its own: a start that follows another may be
    // slowed or sped by what the one before left, and that must fall on both.
    std::mt19937 coin(20261224);
    for (int i = 0, count = parser.value(runs).toInt(); i < count; ++i) {
        const int first = int(coin() % 2);
        for (const int which : {first, 1 - first}) {
            const std::optional<Start> start = starter.start(programs[which]);
            if (!start) {
                std::fprintf(stderr, "bench_startup: %s showed no frame\n", qPrintable(programs[which]));
                return 1;
            }
            times[which].push_back(start->milliseconds);
            memory[which].push_back(start->megabytes);
            cpu[which].push_back(start->cpuMilliseconds);
        }
    }
    const std::optional<double> ourWakeUps = starter.idle(programs[0], {QStringLiteral("--location"), IdleRoom});
    const std::optional<double> bareWakeUps = starter.idle(programs[1], {});
    if (!ourWakeUps || !bareWakeUps) {
        std::fprintf(stderr, "bench_startup: a program did not stay idle to the end\n");
        return 1;
    }
    const double ours[] = {median(times[0]), median(memory[0]), *ourWakeUps, median(cpu[0])};
    const double bare[] = {median(times[1]), median(memory[1]), *bareWakeUps, median(cpu[1])};
    std::printf("Cold start to the first frame: %.1f ms, bare window %.1f ms: %.2f x\n", ours[0], bare[0],
                ours[0] / bare[0]);
    std::printf("CPU time to the first frame: %.1f ms, bare window %.1f ms: %.2f x\n", ours[3], bare[3],
                ours[3] / bare[3]);
    std::printf("Peak memory by the first frame: %.1f MB, bare window %.1f MB: %.2f x\n", ours[1], bare[1],
                ours[1] / bare[1]);
    std::printf("Idle in a room whose devices never answer: %.1f wake-ups/s, bare window %.1f\n", ours[2], bare[2]);
    if (parser.isSet(out)) {
        const QJsonArray rows {row(QStringLiteral("ColdStart/real_time"), ours[0], QStringLiteral("ms")),
                               row(QStringLiteral("BareWindowStart/real_time"), bare[0], QStringLiteral("ms")),
                               row(QStringLiteral("StartCpu"), ours[3], QStringLiteral("ms")),
                               row(QStringLiteral("BareWindowStartCpu"), bare[3], QStringLiteral("ms")),
                               row(QStringLiteral("StartPeakMemory"), ours[1], QStringLiteral("MB")),
                               row(QStringLiteral("BareWindowPeakMemory"), bare[1], QStringLiteral("MB")),
                               row(QStringLiteral("IdleRoomWakeUps"), ours[2], QStringLiteral("/s")),
                               row(QStringLiteral("BareWindowWakeUps"), bare[2], QStringLiteral("/s"))};
        QFile file(parser.value(out));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(QJsonDocument(QJsonObject {{QStringLiteral("benchmarks"), rows}}).toJson()) < 0) {
            std::fprintf(stderr, "bench_startup: cannot write %s\n", qPrintable(parser.value(out)));
            return 1;
        }
    }
    return 0;
}
