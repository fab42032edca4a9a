// The camera path measured beside bare baselines of the same work, in one run:
//   Scan:   our marker search over a recorded 100 MB MJPEG stream, fed in
//           network-sized arrivals, against a bare memchr loop over the same bytes.
//   Decode: our path from stream bytes to the shown QImage (marker search,
//           hand-over to the decode worker, TurboJPEG into the QImage, result
//           back on the event thread), one picture at a time, against a bare
//           TurboJPEG loop with the same flags into one BGRX buffer over the
//           same pictures, at 640 x 480 and 1920 x 1080; both timed by the
//           process's CPU time. Qt's QImage::fromData is shown for comparison.
// The ratios (ours / baseline; 1 is as fast as the baseline) are printed at the end.

#include "camera/JpegDecoder.h"
#include "camera/JpegPictureScanner.h"
#include "camera/TurboJpegDecompressor.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <turbojpeg.h>
#include <vector>

namespace {

constexpr qsizetype ArrivalBytes = 64 * 1024;
constexpr qsizetype RecordedStreamBytes = 100 * 1000 * 1000;
constexpr int DistinctFrames = 8;

// Pictures like a camera's: smooth areas, edges and text, a little noise.
QByteArray cameraFrame(QSize size, int index)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(30 + index * 10, 80, 150));
    sky.setColorAt(1, QColor(200, 190 - index * 10, 120));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(quint32(index + 1));
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawRect(random.bounded(size.width()), random.bounded(size.height()), size.width() / 10,
                         size.height() / 10);
    }
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 10);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("12:34:56.%1").arg(index, 3, 10, QChar(u'0')));
    painter.end();
    for (int y = 0; y < size.height(); y += 2) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); x += 3)
            line[x] ^= random.bounded(8u) * 0x010101u;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return jpeg;
}

QByteArray part(const QByteArray &jpeg)
{
    return "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size()) + "\r\n\r\n"
        + jpeg + "\r\n";
}

const std::vector<QByteArray> &frames(QSize size)
{
    static std::map<int, std::vector<QByteArray>> made;
    std::vector<QByteArray> &list = made[size.width()];
    if (list.empty()) {
        for (int i = 0; i < DistinctFrames; ++i)
            list.push_back(cameraFrame(size, i));
    }
    return list;
}

const QByteArray &recordedStream()
{
    static const QByteArray stream = [] {
        QByteArray parts;
        for (const QByteArray &jpeg : frames(QSize(640, 480)))
            parts += part(jpeg);
        QByteArray bytes;
        bytes.reserve(RecordedStreamBytes + parts.size());
        while (bytes.size() < RecordedStreamBytes)
            bytes += parts;
        return bytes;
    }();
    return stream;
}

// CPU time of the whole process: our path's two threads both count, and the
// waits a busy machine imposes on either side do not.
double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QSize sizeOf(const benchmark::State &state)
{
    return {int(state.range(0)), int(state.range(1))};
}

void ScanBareMemchr(benchmark::State &state)
{
    const QByteArray &stream = recordedStream();
    for (auto _ : state) {
        const char *data = stream.constData();
        const char *end = data + stream.size() - 1;
        qsizetype markers = 0;
        for (const char *at = data; at < end;) {
            const void *hit = std::memchr(at, 0xFF, size_t(end - at));
            if (!hit)
                break;
            at = static_cast<const char *>(hit);
            markers += uchar(at[1]) == 0xD8 || uchar(at[1]) == 0xD9;
            ++at;
        }
        benchmark::DoNotOptimize(markers);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}

void ScanOurs(benchmark::State &state)
{
    const QByteArray &stream = recordedStream();
    for (auto _ : state) {
        dalvo::JpegPictureScanner scanner;
        qsizetype pictures = 0;
        for (qsizetype at = 0; at < stream.size(); at += ArrivalBytes) {
            scanner.append(QByteArrayView(stream).sliced(at, std::min(ArrivalBytes, stream.size() - at)));
            for (;;) {
                dalvo::JpegPictureScanner::Result result = scanner.next();
                if (result.found == dalvo::JpegPictureScanner::Found::Nothing)
                    break;
                pictures += result.picture.size() > 0;
            }
        }
        benchmark::DoNotOptimize(pictures);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}

// Both decode loops take the same pictures, all of them once per iteration.
void DecodeBareTurboJpeg(benchmark::State &state)
{
    const QSize size = sizeOf(state);
    const std::vector<QByteArray> &jpegs = frames(size);
    tjhandle handle = tjInitDecompress();
    // Our path decodes these at their full size, as a picture shown whole.
    const int flags = dalvo::TurboJpegDecompressor::decodeFlags(size, {});
    std::vector<unsigned char> pixels(size_t(size.width()) * size.height() * 4);
    for (auto _ : state) {
        const double start = processSeconds();
        for (const QByteArray &jpeg : jpegs) {
            const int failed = tjDecompress2(handle, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                                             static_cast<unsigned long>(jpeg.size()), pixels.data(), size.width(),
                                             size.width() * 4, size.height(), TJPF_BGRX, flags);
            benchmark::DoNotOptimize(failed);
            benchmark::DoNotOptimize(pixels.data());
        }
        state.SetIterationTime(processSeconds() - start);
    }
    tjDestroy(handle);
    state.SetItemsProcessed(state.iterations() * qint64(jpegs.size()));
}

// From stream bytes to the picture the screen shows: the stream's parts
// arrive in network-sized pieces, and each picture cut out of them is handed
// over once the one before is back on the event thread, as a camera's stream
// at its own pace finds the decoder idle. None is superseded, and the time
// includes both trips between the threads.
void DecodeOurs(benchmark::State &state)
{
    const QSize size = sizeOf(state);
    std::vector<QByteArray> parts;
    for (const QByteArray &jpeg : frames(size))
        parts.push_back(part(jpeg));
    dalvo::JpegDecoder decoder;
    dalvo::JpegPictureScanner scanner;
    QImage shown;
    quint64 handed = 0;
    quint64 delivered = 0;
    QObject::connect(&decoder, &dalvo::JpegDecoder::decoded, &decoder, [&](const QImage &picture) {
        shown = picture;
        ++delivered;
    });
    for (auto _ : state) {
        const double start = processSeconds();
        for (const QByteArray &bytes : parts) {
            for (qsizetype at = 0; at < bytes.size(); at += ArrivalBytes) {
                scanner.recycle(decoder.takeSpareBuffer());
                scanner.append(QByteArrayView(bytes).sliced(at, std::min(ArrivalBytes, bytes.size() - at)));
                for (;;) {
                    dalvo::JpegPictureScanner::Result result = scanner.next();
                    if (result.found == dalvo::JpegPictureScanner::Found::Nothing)
                        break;
                    decoder.decode(std::move(result.picture));
                    ++handed;
                    while (delivered < handed)
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                }
            }
        }
        state.SetIterationTime(processSeconds() - start);
    }
    if (shown.size() != size || decoder.supersededCount() != 0 || handed != state.iterations() * parts.size())
        state.SkipWithError("pictures were lost or decoded wrongly");
    state.SetItemsProcessed(state.iterations() * qint64(parts.size()));
}

void DecodeQtFromData(benchmark::State &state)
{
    const std::vector<QByteArray> &jpegs = frames(sizeOf(state));
    for (auto _ : state) {
        const double start = processSeconds();
        for (const QByteArray &jpeg : jpegs) {
            const QImage image = QImage::fromData(jpeg, "JPEG");
            benchmark::DoNotOptimize(image.constBits());
        }
        state.SetIterationTime(processSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * qint64(jpegs.size()));
}

// Keeps the rate of every run so that the ratios can be printed at the end.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // The median of the repetitions where there are some, else the one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = run.run_name.str();
            if (!median && m_fromMedian.count(name))
                continue;
            const auto rate = run.counters.find("bytes_per_second") != run.counters.end()
                ? run.counters.at("bytes_per_second")
                : run.counters.at("items_per_second");
            m_rates[name] = double(rate);
            if (median)
                m_fromMedian.insert(name);
        }
    }

    void printRatio(const char *what, const std::string &ours, const std::string &baseline) const
    {
        const auto a = m_rates.find(ours);
        const auto b = m_rates.find(baseline);
        if (a == m_rates.end() || b == m_rates.end() || b->second <= 0)
            return;
        std::printf("%-36s %6.2f   (%s / %s)\n", what, a->second / b->second, ours.c_str(), baseline.c_str());
    }

private:
    std::map<std::string, double> m_rates;
    std::set<std::string> m_fromMedian;
};

} // namespace

BENCHMARK(ScanBareMemchr)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScanOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeBareTurboJpeg)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(DecodeOurs)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(DecodeQtFromData)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char **argv)
{
    // QPainter needs the GUI application for the text of the test pictures.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Each pair is measured in turns, five times, and compared by medians, so
    // that a burst of other work on the machine weighs on both sides alike.
    std::vector<char *> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaving.data(), aggregates.data()});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios, ours / baseline (1.00 = as fast as the baseline):\n");
    reporter.printRatio("marker scan, 100 MB stream", "ScanOurs/real_time", "ScanBareMemchr/real_time");
    for (const char *size : {"640/480", "1920/1080"}) {
        const std::string args = std::string(size) + "/manual_time";
        reporter.printRatio((std::string("decode ") + size).c_str(), "DecodeOurs/" + args,
                            "DecodeBareTurboJpeg/" + args);
        reporter.printRatio((std::string("Qt's fromData ") + size).c_str(), "DecodeQtFromData/" + args,
                            "DecodeBareTurboJpeg/" + args);
    }
    benchmark::Shutdown();
    return 0;
}
