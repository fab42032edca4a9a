// The hub's dispatch of irrigation answers of growing length, each naming a
// controller every 19 characters, beside a baseline that only splits the same
// answer at its commas. Linear dispatch spends the same time per byte at
// every length: the closing lines print it and the ratio of the largest
// length's time per byte to the smallest's, which stays near 1 (a dispatch
// that reads the whole answer per controller grows it with the length).

#include "hub/MainView.h"
#include "settings/LocalStorage.h"
#include "time/SystemClock.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr qint64 Smallest = 16 * 1024;
constexpr qint64 Largest = 1024 * 1024;

// The running zone and one zone group, then controllers up to the length.
QString irrigationAnswer(qint64 length)
{
    QString answer = QStringLiteral("1=10,20000=0,10063=1,10002=30,10001=2,1=10,10=21,10002=5");
    for (int id = 1; answer.size() < length; ++id)
        answer += QStringLiteral(",20000=%1,10063=0").arg(id % 10000, 4, 10, QLatin1Char('0'));
    return answer;
}

void SplitOnly(benchmark::State &state)
{
    const QString answer = irrigationAnswer(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(answer.split(u','));
    state.SetComplexityN(answer.size());
}

void DispatchIrrigationAnswer(benchmark::State &state)
{
    QTemporaryDir folder;
    dalvo::LocalStorage storage(folder.filePath(QStringLiteral("settings.ini")), QStringLiteral("DalvoClientBench"));
    dalvo::MainView hub(storage, dalvo::SystemClock::instance(), 7919);
    qint64 records = 0;
    QObject::connect(&hub, &dalvo::MainView::statusChange, [&records] { ++records; });
    const QString answer = irrigationAnswer(state.range(0));
    for (auto _ : state)
        hub.ProcessServerMessage(answer);
    benchmark::DoNotOptimize(records);
    state.SetComplexityN(answer.size());
}

// The console table as usual, then time per byte for each benchmark.
class PerByteReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const double nsPerByte
                = run.real_accumulated_time * 1e9 / double(run.iterations) / double(run.complexity_n);
            m_perByte[run.run_name.function_name][run.complexity_n] = nsPerByte;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[name, sizes] : m_perByte) {
            for (const auto &[bytes, nsPerByte] : sizes)
                std::printf("%s: %lld bytes, %.2f ns per byte\n", name.c_str(), static_cast<long long>(bytes),
                            nsPerByte);
            if (sizes.size() > 1)
                std::printf("%s: time per byte, largest over smallest: %.2f\n", name.c_str(),
                            sizes.rbegin()->second / sizes.begin()->second);
        }
    }

private:
    std::map<std::string, std::map<qint64, double>> m_perByte;
};

} // namespace

BENCHMARK(SplitOnly)->RangeMultiplier(4)->Range(Smallest, Largest)->Unit(benchmark::kMillisecond);
BENCHMARK(DispatchIrrigationAnswer)->RangeMultiplier(4)->Range(Smallest, Largest)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // No credential store to reach: the hub keeps no password here.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PerByteReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
