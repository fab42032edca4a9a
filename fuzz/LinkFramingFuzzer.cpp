// The link's framing fed in chunks of random sizes: the same messages come
// out as from the whole input at once, each read back to its own bytes.
#include "link/MessageFramer.h"
#include "log/Logger.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

// Small, so that over-long messages are dropped often.
constexpr qsizetype MaxMessageBytes = 48;

QList<QString> drain(dalvo::MessageFramer &framer)
{
    QList<QString> messages;
    while (const std::optional<dalvo::ReceivedMessage> message = framer.next())
        messages << message->text();
    return messages;
}

bool readsBackTo(const QString &message, QByteArrayView bytes)
{
    return (bytes.isValidUtf8() ? message.toUtf8() : message.toLatin1()) == bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    QList<QByteArrayView> expected;
    for (qsizetype from = 0, end = 0; (end = input.indexOf(dalvo::MessageFramer::EndMarker, from)) >= 0;
         from = end + 1) {
        if (end - from <= MaxMessageBytes)
            expected << QByteArrayView(input).sliced(from, end - from);
    }

    dalvo::MessageFramer whole(MaxMessageBytes);
    whole.append(input);
    const QList<QString> wholeMessages = drain(whole);

    // Chunk sizes follow from the input, so that a failure replays.
    std::minstd_rand random(uint32_t(qHash(input)));
    dalvo::MessageFramer chunked(MaxMessageBytes);
    QList<QString> chunkedMessages;
    for (qsizetype from = 0; from < input.size();) {
        const qsizetype length = qMin(input.size() - from, qsizetype(random() % 70));
        chunked.append(input.sliced(from, length));
        // Now and then a chunk is left unread until the next one arrives.
        if (random() % 4 != 0)
            chunkedMessages << drain(chunked);
        from += length;
    }
    chunkedMessages << drain(chunked);

    if (wholeMessages != chunkedMessages || wholeMessages.size() != expected.size())
        std::abort();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (!readsBackTo(wholeMessages.at(i), expected.at(i)))
            std::abort();
    }
    // An input that leaves log entries behind would make every run a leak check.
    dalvo::Logger::clear();
    return 0;
}
