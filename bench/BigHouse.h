#pragma once

// What the benches of a big house share: how its message reaches the hub,
// and the one baseline of its peak memory, a bare QXmlStreamReader pass over
// the device list as a client with no more than a bare reader would make
// it. The baseline holds the list's bytes as they arrive (the link's 64 KiB
// reads gathered into one buffer, made room for once, so that no regrowth
// of it counts) and reads them whole; its peak counts both, from before the
// first byte. The list's Base64 is the protocol's cost and stays on our side.

#include "link/MessageFramer.h"
#include "link/MessageLogText.h"
#include "link/ReceivedMessage.h"
#include "link/TcpCommunicationClient.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QXmlStreamReader>

#include <optional>
#include <utility>

namespace dalvo::bench {

constexpr qsizetype LinkReadBytes = qsizetype(64) * 1024;

// What the benches print under the figure, beside what theirs counts.
constexpr const char *BaselineTerms
    = "baseline: the list's bytes held as they arrive, then a bare QXmlStreamReader pass over them";

inline QByteArray houseMessage(const QByteArray &list)
{
    return "4=Big House,10025," + list.toBase64() + '^';
}

// The stream's messages as the link hands them over: gathered read after
// read, each logged, then given to `take`.
template<typename Take> void deliverAsTheLink(const QByteArray &stream, Take &&take)
{
    MessageFramer framer(TcpCommunicationClient::MaxMessageBytes);
    for (qsizetype at = 0; at < stream.size(); at += LinkReadBytes) {
        framer.append(stream.sliced(at, qMin(LinkReadBytes, stream.size() - at)));
        while (std::optional<ReceivedMessage> message = framer.next()) {
            MessageLogText::logReceived(*message);
            take(std::move(*message));
        }
    }
}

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
