#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace dalvo {

class TurboJpegDecompressor;

// Decodes one picture at a time off the event thread with one reused
// decompressor, and hands the result back on the event thread. The newest
// picture wins: one handed over while another is being decoded waits, and a
// newer one replaces it before it was ever decoded.
class JpegDecoder final : public QObject
{
    Q_OBJECT
public:
    explicit JpegDecoder(QObject *parent = nullptr);
    ~JpegDecoder() override;

    void decode(QByteArray jpeg);

    bool isBusy() const { return m_busy; }
    // Pictures replaced while they waited, and pictures decoded.
    quint64 supersededCount() const { return m_superseded; }
    quint64 decodedCount() const { return m_decoded; }

signals:
    void decoded(const QImage &picture);
    void failed(const QString &error);

private:
    struct Outcome
    {
        QImage picture;
        QString error;
    };

    void start(QByteArray jpeg);
    void finish();

    // Shared with the decode in progress, which may outlive this object.
    std::shared_ptr<TurboJpegDecompressor> m_decompressor;
    QFutureWatcher<Outcome> m_watcher;
    std::optional<QByteArray> m_waiting;
    bool m_busy = false;
    quint64 m_superseded = 0;
    quint64 m_decoded = 0;
};

} // namespace dalvo
