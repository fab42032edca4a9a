#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

namespace dalvo {

// Decodes pictures off the event thread with one reused decompressor and
// hands each result back on the event thread, in order. The newest picture
// wins: one handed over while another is being decoded waits, and a newer one
// replaces it before it was ever decoded. The worker takes the waiting
// picture as soon as it is done with the last, without a round trip through
// the event thread.
class JpegDecoder final : public QObject
{
    Q_OBJECT
public:
    explicit JpegDecoder(QObject *parent = nullptr);
    ~JpegDecoder() override;

    void decode(QByteArray jpeg);
    // Pictures are decoded no smaller than this, but as small as the JPEG
    // decoder's own scaling allows; empty: at their full size.
    void setSmallestSize(QSize pixels);

    // The bytes of the last picture decoded, emptied, for the next picture
    // to be read into: memory the process already has, no fresh pages.
    QByteArray takeSpareBuffer();

    // Whether a picture waits for the worker.
    bool hasWaiting() const;
    // Pictures replaced while they waited, and pictures decoded.
    quint64 supersededCount() const;
    quint64 decodedCount() const { return m_decoded; }

signals:
    void decoded(const QImage &picture);
    void failed(const QString &error);

private:
    struct Worker;
    void deliver(const QImage &picture, const QString &error);

    // Shared with the worker, which may outlive this object by one picture.
    std::shared_ptr<Worker> m_worker;
    quint64 m_decoded = 0;
};

} // namespace dalvo
