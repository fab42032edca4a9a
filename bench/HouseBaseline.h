#pragma once

// The one baseline of a big house's peak memory, shared by the benches that
// print it: a bare QXmlStreamReader pass over the device list as a client
// with no more than a bare reader would make it. It holds the list's bytes
// as they arrive (the link's 64 KiB reads gathered into one buffer, made
// room for once, so that no regrowth of it counts) and reads them whole; its
// peak counts both, from before the first byte. The list's Base64 is the
// protocol's cost and stays on our side.

#include <QByteArray>
#include <QByteArrayView>
#include <QXmlStreamReader>

namespace dalvo::bench {

constexpr qsizetype LinkReadBytes = qsizetype(64) * 1024;

// What the benches print under the figure, beside what theirs counts.
constexpr const char *BaselineTerms
    = "baseline: the list's bytes held as they arrive, then a bare QXmlStreamReader pass over them";

// The characters the bare reader read.
inline qsizetype bareReadAsReceived(QByteArrayView list)
{
    QByteArray received;
    received.reserve(list.size());
    for (qsizetype at = 0; at < list.size(); at += LinkReadBytes)
        received.append(list.sliced(at, qMin(LinkReadBytes, list.size() - at)));
    QXmlStreamReader reader(received);
    qsizetype characters = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            characters += reader.text().size();
    }
    return characters;
}

} // namespace dalvo::bench
