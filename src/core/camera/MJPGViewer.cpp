/*
 * Fetches one JPEG per request and publishes it. send starts the GET, receive gathers the body in
 * m_answer, ended passes it to m_decoder, and the decoder's signal publishes the picture. update
 * clears m_bReadyForRefresh, and a decoded picture or a failure sets it again, so the next update
 * waits for decoding as well as for the network. init sends without looking at that flag.
 */
#include "camera/MJPGViewer.h"

#include "camera/CameraRequest.h"
#include "camera/JpegDecoder.h"
#include "log/Logger.h"
#include "time/Clock.h"

#include <QNetworkAccessManager>

#include <utility>

namespace dalvo {

MJPGViewer::MJPGViewer(QNetworkAccessManager &network, Clock &clock, QObject *parent)
    : CameraPictureSource(parent)
    , m_network(network)
    , m_clock(clock)
    , m_decoder(new JpegDecoder)
{
    connect(m_decoder.get(), &JpegDecoder::decoded, this, [this](const QImage &picture) {
        Logger::Log(QStringLiteral("onComplete->") + CameraRequest::forLog(m_file));
        m_bReadyForRefresh = true;
        m_alreadUpdated = true;
        publish(picture);
    });
    connect(m_decoder.get(), &JpegDecoder::failed, this, &MJPGViewer::endWithoutPicture);
}

MJPGViewer::~MJPGViewer() = default;

void MJPGViewer::showAt(QSize pixels)
{
    if (m_decoder)
        m_decoder->setSmallestSize(pixels);
}

void MJPGViewer::init(const QString &url, const QString &user, const QString &password)
{
    m_file = QUrl(url);
    m_user = user;
    m_pass = password;
    Logger::Log(CameraRequest::forLog(m_file));
    send();
}

void MJPGViewer::update()
{
    if (!m_bReadyForRefresh) {
        Logger::Log(QStringLiteral("Not ready for webcam refresh->") + CameraRequest::forLog(m_file));
        return;
    }
    Logger::Log(QStringLiteral("update -> ") + CameraRequest::forLog(m_file));
    m_bReadyForRefresh = false;
    // When send refuses the URL no reply will arrive to set the flag again, so it is restored
    // here.
    if (!send())
        m_bReadyForRefresh = true;
}

bool MJPGViewer::send()
{
    if (!m_file.isValid() || m_file.host().isEmpty() || (m_file.scheme() != u"http" && m_file.scheme() != u"https")) {
        Logger::Log(QStringLiteral("Unable to load requested URL."));
        return false;
    }
    if (m_reply) {
        // A second init while a request runs: the new request takes its place.
        m_reply->disconnect(this);
        // Disconnected first, because abort emits finished at once and ended would report the
        // replaced request as a failed snapshot.
        m_reply->abort();
    }
    m_answer.clear();
    m_tooLarge = false;
    m_refused = false;
    m_reply.reset(m_network.get(CameraRequest::withBasicAuthorization(m_file, m_user, m_pass)));
    QNetworkReply *reply = m_reply.get();
    connect(reply, &QNetworkReply::readyRead, this, &MJPGViewer::receive);
    connect(reply, &QNetworkReply::finished, this, &MJPGViewer::ended);
    connect(reply, &QNetworkReply::sslErrors, this, [this] {
        m_refused = true;
        Logger::Log(QStringLiteral("securityErrorHandler->") + CameraRequest::forLog(m_file));
    });
    // Timers are not cancelled; the number tells a late one apart. If request 1 finishes and
    // request 2 starts at 20 s, timer 1 fires at 30 s, finds m_requests at 2 and leaves the new
    // request alone.
    const quint64 request = ++m_requests;
    m_clock.callLater(SnapshotTimeoutMs, this, [this, request] { timedOut(request); });
    return true;
}

void MJPGViewer::receive()
{
    if (m_tooLarge)
        return;
    m_answer += m_reply->readAll();
    if (m_answer.size() <= MaxAnswerBytes)
        return;
    // Set before abort, which can run ended and through it receive again: the flag makes that
    // inner call return. m_reply may be gone once abort comes back, so nothing follows it.
    m_tooLarge = true;
    m_answer.clear();
    Logger::Log(QStringLiteral("<Error> the snapshot answer of %1 passed %2 bytes; dropped")
                    .arg(CameraRequest::forLog(m_file))
                    .arg(MaxAnswerBytes));
    m_reply->abort();
}

void MJPGViewer::ended()
{
    receive();
    const bool failed = m_reply->error() != QNetworkReply::NoError || m_tooLarge;
    m_reply.reset();
    if (m_refused) {
        m_bReadyForRefresh = true;
        emit snapshotFailed();
        return;
    }
    if (failed) {
        endWithoutPicture();
        return;
    }
    m_decoder->decode(std::exchange(m_answer, {}));
}

void MJPGViewer::timedOut(quint64 request)
{
    if (request != m_requests || !m_reply)
        return;
    Logger::Log(QStringLiteral("<Error> no snapshot from %1 within %2 ms")
                    .arg(CameraRequest::forLog(m_file))
                    .arg(SnapshotTimeoutMs));
    // abort emits finished, so ended takes the usual failure path and the reader becomes ready
    // again.
    m_reply->abort();
}

void MJPGViewer::endWithoutPicture()
{
    Logger::Log(QStringLiteral("ioErrorHandler(MJPGViewer)-> ") + CameraRequest::forLog(m_file));
    // Set before the signal, so a slot that calls update at once is not turned away.
    m_bReadyForRefresh = true;
    emit snapshotFailed();
}

} // namespace dalvo
