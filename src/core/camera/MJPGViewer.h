#pragma once

#include "camera/CameraPictureSource.h"
#include "lifetime/DeleteLater.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace dalvo {

class Clock;
class JpegDecoder;

// The snapshot reader: one JPEG picture per request, never two requests at
// once; a request made while one is outstanding is refused, not queued.
class MJPGViewer final : public CameraPictureSource
{
    Q_OBJECT
public:
    // A snapshot that takes longer ends as no picture, so the tile asks again.
    static constexpr int SnapshotTimeoutMs = 30000;
    static constexpr qint64 MaxAnswerBytes = qint64(16) * 1024 * 1024;

    MJPGViewer(QNetworkAccessManager &network, Clock &clock, QObject *parent = nullptr);
    ~MJPGViewer() override;

    void showAt(QSize pixels) override;

    void init(const QString &url, const QString &user, const QString &password);
    void update();
    // A request in flight runs to its end.
    void Stop() { }

    bool bReadyForRefresh() const { return m_bReadyForRefresh; }
    bool alreadUpdated() const { return m_alreadUpdated; }

signals:
    // A request ended without a picture; the reader is ready again.
    void snapshotFailed();

private:
    bool send();
    void receive();
    void ended();
    void timedOut(quint64 request);
    void endWithoutPicture();

    QNetworkAccessManager &m_network;
    Clock &m_clock;
    QString m_user;
    QString m_pass;
    QUrl m_file;
    std::unique_ptr<QNetworkReply, DeleteLater> m_reply;
    QByteArray m_answer;
    bool m_tooLarge = false;
    bool m_refused = false;
    quint64 m_requests = 0;
    std::unique_ptr<JpegDecoder, DeleteLater> m_decoder;
    bool m_bReadyForRefresh = false;
    bool m_alreadUpdated = false;
};

} // namespace dalvo
