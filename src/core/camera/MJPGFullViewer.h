#pragma once

#include "camera/CameraPictureSource.h"
#include "camera/JpegPictureScanner.h"
#include "lifetime/DeleteLater.h"

#include <QNetworkReply>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace dalvo {

class JpegDecoder;

// The stream reader: one GET held open on a camera's MJPEG stream, the JPEG
// pictures cut out of the bytes as they arrive, decoded off the event thread,
// the newest one published.
class MJPGFullViewer final : public CameraPictureSource
{
    Q_OBJECT
public:
    // The stream fails after this long without data.
    static constexpr int IdleTimeoutMs = 8000;
    using ErrorCallback = std::function<void(const QString &description)>;

    explicit MJPGFullViewer(QNetworkAccessManager &network, QObject *parent = nullptr);
    ~MJPGFullViewer() override;

    void showAt(QSize pixels) override;

    // Starts the stream, or starts it over on a running reader with an empty
    // buffer. After Stop it starts nothing.
    void init(const QString &url, const QString &user, const QString &password);
    // The one callback told of a failed stream; a later call replaces it.
    void configureErrorListeners(ErrorCallback callback);
    // Ends the stream for good.
    void Stop();

    const QString &file() const { return m_file; }
    bool bShutdown() const { return m_bShutdown; }
    bool isStreaming() const { return m_reply != nullptr; }
    // Bytes taken from cameras since construction.
    qint64 receivedBytes() const { return m_receivedBytes; }
    // Pictures replaced before they were decoded, and pictures published.
    quint64 supersededCount() const;
    quint64 publishedCount() const { return m_published; }

private:
    void receive();
    void ended();
    void failed();
    void dropStream();

    QNetworkAccessManager &m_network;
    QString m_user;
    QString m_pass;
    QString m_file;
    std::unique_ptr<QNetworkReply, DeleteLater> m_reply;
    JpegPictureScanner m_scanner;
    std::unique_ptr<JpegDecoder, DeleteLater> m_decoder;
    bool m_bShutdown = false;
    ErrorCallback m_onError;
    qint64 m_receivedBytes = 0;
    quint64 m_superseded = 0;
    quint64 m_published = 0;
};

} // namespace dalvo
