#include "camera/JpegDecoder.h"

#include "camera/TurboJpegDecompressor.h"

#include <QPointer>
#include <QThreadPool>

#include <mutex>
#include <optional>
#include <utility>

namespace dalvo {

namespace {

// Every picture is decoded on the same thread. A pool of many takes
// whichever thread is free, and so a core whose caches hold none of the
// decoder's tables and code: a fifth more CPU time per picture, measured.
struct DecodingThread : QThreadPool
{
    DecodingThread() { setMaxThreadCount(1); }
};

QThreadPool &decodingThread()
{
    static DecodingThread pool;
    return pool;
}

} // namespace

// The hand-over between the event thread and the worker: the one waiting
// picture, whether a worker runs, and where results go.
struct JpegDecoder::Worker
{
    std::mutex mutex;
    std::optional<QByteArray> waiting;
    QByteArray spare;
    bool running = false;
    quint64 superseded = 0;
    QSize smallest;
    // Cleared by the decoder's destructor; results are posted only while set.
    JpegDecoder *receiver = nullptr;
    TurboJpegDecompressor decompressor;

    static void run(const std::shared_ptr<Worker> &worker);
};

void JpegDecoder::Worker::run(const std::shared_ptr<Worker> &worker)
{
    std::unique_lock lock(worker->mutex);
    // The result goes out and the next picture comes in under one lock, so a
    // picture handed over after a result was posted always finds the slot free.
    while (worker->waiting && worker->receiver) {
        QByteArray jpeg = std::move(*worker->waiting);
        worker->waiting.reset();
        const QSize smallest = worker->smallest;
        lock.unlock();
        QString error;
        const QImage picture = worker->decompressor.decode(jpeg, smallest, &error);
        jpeg.truncate(0);
        lock.lock();
        worker->spare = std::move(jpeg);
        if (JpegDecoder *receiver = worker->receiver) {
            QMetaObject::invokeMethod(
                receiver, [receiver, picture, error] { receiver->deliver(picture, error); }, Qt::QueuedConnection);
        }
    }
    worker->running = false;
}

JpegDecoder::JpegDecoder(QObject *parent)
    : QObject(parent)
    , m_worker(std::make_shared<Worker>())
{
    m_worker->receiver = this;
}

JpegDecoder::~JpegDecoder()
{
    std::lock_guard lock(m_worker->mutex);
    m_worker->receiver = nullptr;
    m_worker->waiting.reset();
}

void JpegDecoder::decode(QByteArray jpeg)
{
    std::lock_guard lock(m_worker->mutex);
    if (m_worker->waiting)
        ++m_worker->superseded;
    m_worker->waiting = std::move(jpeg);
    if (m_worker->running)
        return;
    m_worker->running = true;
    decodingThread().start([worker = m_worker] { Worker::run(worker); });
}

void JpegDecoder::setSmallestSize(QSize pixels)
{
    std::lock_guard lock(m_worker->mutex);
    m_worker->smallest = pixels;
}

QByteArray JpegDecoder::takeSpareBuffer()
{
    std::lock_guard lock(m_worker->mutex);
    return std::exchange(m_worker->spare, {});
}

bool JpegDecoder::hasWaiting() const
{
    std::lock_guard lock(m_worker->mutex);
    return m_worker->waiting.has_value();
}

quint64 JpegDecoder::supersededCount() const
{
    std::lock_guard lock(m_worker->mutex);
    return m_worker->superseded;
}

void JpegDecoder::deliver(const QImage &picture, const QString &error)
{
    if (picture.isNull()) {
        emit failed(error);
        return;
    }
    ++m_decoded;
    emit decoded(picture);
}

} // namespace dalvo
