#include "camera/JpegDecoder.h"

#include "camera/TurboJpegDecompressor.h"

#include <QtConcurrent/QtConcurrentRun>

namespace dalvo {

JpegDecoder::JpegDecoder(QObject *parent)
    : QObject(parent)
    , m_decompressor(std::make_shared<TurboJpegDecompressor>())
{
    connect(&m_watcher, &QFutureWatcher<Outcome>::finished, this, &JpegDecoder::finish);
}

JpegDecoder::~JpegDecoder() = default;

void JpegDecoder::decode(QByteArray jpeg)
{
    if (!m_busy) {
        start(std::move(jpeg));
        return;
    }
    if (m_waiting)
        ++m_superseded;
    m_waiting = std::move(jpeg);
}

void JpegDecoder::start(QByteArray jpeg)
{
    m_busy = true;
    m_watcher.setFuture(QtConcurrent::run([decompressor = m_decompressor, jpeg = std::move(jpeg)] {
        Outcome outcome;
        outcome.picture = decompressor->decode(jpeg, &outcome.error);
        return outcome;
    }));
}

void JpegDecoder::finish()
{
    const Outcome outcome = m_watcher.result();
    m_busy = false;
    if (m_waiting) {
        QByteArray next = std::move(*m_waiting);
        m_waiting.reset();
        start(std::move(next));
    }
    if (outcome.picture.isNull()) {
        emit failed(outcome.error);
        return;
    }
    ++m_decoded;
    emit decoded(outcome.picture);
}

} // namespace dalvo
