// Indexing a device list against reading the same list with no indexing at
// all: the ratio of the two shows what the indexes cost, and a ratio that
// grows with the size of the list shows an index that grows quadratic.
//
// Compare the rows of one size: IndexDeviceList/N divided by ReadOnly/N. Both
// take the list's UTF-8, as the link hands it over.
//
// Lists that are refused: one element with N attributes, or N elements nested
// in one name, beside one pass that counts the text's "<" (the least any
// reading must do). Refuse/CrowdedElement/N stops at the attribute past the
// limit, so it takes the same time at every N and stays far below
// CountMarkup/N; Refuse/DeepNesting/N grows in step with N, by the same
// bytes per second at every N.

#include "devices/DeviceManager.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

// Every entry a new location and every tenth a new group, as in a large house
// with rooms of their own.
QByteArray deviceList(int count)
{
    QString xml = QStringLiteral("<Devices>");
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        xml += QStringLiteral("<Device><ID>%1</ID><LOCATION>Room %1</LOCATION><TYPE>6</TYPE><NAME>Lamp %1</NAME>"
                              "<GN>Group %2</GN><GID>3</GID></Device>")
                   .arg(n, QString::number(i / 10));
    }
    return (xml + QStringLiteral("</Devices>")).toUtf8();
}

void ReadOnly(benchmark::State &state)
{
    const QByteArray xml = deviceList(int(state.range(0)));
    for (auto _ : state) {
        QXmlStreamReader reader(xml);
        qsizetype characters = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::Characters)
                characters += reader.text().size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IndexDeviceList(benchmark::State &state)
{
    const QByteArray xml = deviceList(int(state.range(0)));
    for (auto _ : state) {
        dalvo::DeviceManager manager {QByteArrayView(xml)};
        benchmark::DoNotOptimize(manager.GNames());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

QString crowdedElement(int attributes)
{
    QString xml = QStringLiteral("<Devices><Device");
    for (int i = 0; i < attributes; ++i)
        xml += QStringLiteral(" a%1=\"\"").arg(i, 6, 10, QLatin1Char('0'));
    return xml + QStringLiteral("/></Devices>");
}

QString deepNesting(int levels)
{
    return QStringLiteral("<Devices><Device><ID>1</ID><NAME>") + QStringLiteral("<b>").repeated(levels)
        + QStringLiteral("</b>").repeated(levels) + QStringLiteral("</NAME></Device></Devices>");
}

void CountMarkup(benchmark::State &state)
{
    const QByteArray xml = crowdedElement(int(state.range(0))).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(xml.count('<'));
    state.SetBytesProcessed(state.iterations() * xml.size());
}

// A list the reader refuses, made by the given maker at the size of the row.
void Refuse(benchmark::State &state, QString (*makeList)(int))
{
    const QByteArray xml = makeList(int(state.range(0))).toUtf8();
    for (auto _ : state) {
        dalvo::DeviceManager manager {QByteArrayView(xml)};
        benchmark::DoNotOptimize(manager.Refused());
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}

} // namespace

BENCHMARK(CountMarkup)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, CrowdedElement, crowdedElement)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, DeepNesting, deepNesting)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexDeviceList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
