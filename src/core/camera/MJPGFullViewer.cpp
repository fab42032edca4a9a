/*
 * Reads an endless JPEG stream over one HTTP reply and publishes its pictures. init opens the
 * reply, receive moves arrivals through m_scanner and hands complete pictures to m_decoder, whose
 * signals come back on the event thread to publish or log. A reply that ends or fails is dropped
 * without a retry, so going on takes another init. Stop is final, because init refuses once
 * m_bShutdown is set.
 */
#include "camera/MJPGFullViewer.h"

#include "camera/CameraRequest.h"
#include "camera/JpegDecoder.h"
#include "log/Logger.h"

#include <QNetworkAccessManager>
#include <QUrl>

namespace dalvo {

namespace {

const QString UnableToLoad = QStringLiteral("Unable to load requested URL.");

bool usableUrl(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace

MJPGFullViewer::MJPGFullViewer(QNetworkAccessManager &network, QObject *parent)
    : CameraPictureSource(parent)
    , m_network(network)
    , m_decoder(new JpegDecoder)
{
    connect(m_decoder.get(), &JpegDecoder::decoded, this, [this](const QImage &picture) {
        ++m_published;
        publish(picture);
    });
    connect(m_decoder.get(), &JpegDecoder::failed, this, [this](const QString &error) {
        Logger::Log(QStringLiteral("<Error> a picture of the stream at %1 could not be decoded: %2")
                        .arg(CameraRequest::forLog(QUrl(m_file)), error));
    });
}

MJPGFullViewer::~MJPGFullViewer() = default;

void MJPGFullViewer::showAt(QSize pixels)
{
    if (m_decoder)
        m_decoder->setSmallestSize(pixels);
}

void MJPGFullViewer::init(const QString &url, const QString &user, const QString &password)
{
    const QUrl address(url);
    // A refused call returns before anything changes, so a stream already running goes on under
    // its old m_file.
    if (m_bShutdown || !usableUrl(address)) {
        Logger::Log(UnableToLoad);
        return;
    }
    m_file = url;
    m_user = user;
    m_pass = password;
    dropStream();
    // Half a picture left from the old stream would otherwise be joined to the first bytes of the
    // new one.
    m_scanner.reset();

    QNetworkRequest request = CameraRequest::withBasicAuthorization(address, user, password);
    request.setTransferTimeout(IdleTimeoutMs);
    m_reply.reset(m_network.get(request));
    QNetworkReply *reply = m_reply.get();
    CameraRequest::logEvents(*reply);
    connect(reply, &QNetworkReply::readyRead, this, &MJPGFullViewer::receive);
    connect(reply, &QNetworkReply::errorOccurred, this, &MJPGFullViewer::failed);
    connect(reply, &QNetworkReply::finished, this, &MJPGFullViewer::ended);
}

void MJPGFullViewer::configureErrorListeners(ErrorCallback callback)
{
    if (!m_bShutdown)
        m_onError = std::move(callback);
}

void MJPGFullViewer::Stop()
{
    m_bShutdown = true;
    dropStream();
    m_scanner.reset();
    if (m_decoder) {
        m_superseded = m_decoder->supersededCount();
        m_decoder->disconnect(this);
        m_decoder.reset();
    }
    m_onError = nullptr;
}

quint64 MJPGFullViewer::supersededCount() const
{
    return m_decoder ? m_decoder->supersededCount() : m_superseded;
}

void MJPGFullViewer::receive()
{
    if (!m_reply || !m_decoder)
        return;
    // A buffer the decoder has finished with goes back before the read, so that next() can take it
    // up when it cuts off a picture.
    m_scanner.recycle(m_decoder->takeSpareBuffer());
    const qsizetype before = m_scanner.bufferedBytes();
    m_scanner.appendAvailable(*m_reply);
    m_receivedBytes += m_scanner.bufferedBytes() - before;
    // One arrival can end several pictures. With the worker busy and nothing waiting, handing over
    // three in a row leaves the third waiting and adds two to the superseded count.
    for (;;) {
        JpegPictureScanner::Result result = m_scanner.next();
        if (result.found == JpegPictureScanner::Found::Nothing)
            return;
        if (result.found == JpegPictureScanner::Found::Dropped) {
            Logger::Log(QStringLiteral("<Error> a picture of the stream at %1 passed %2 bytes without its end; "
                                       "dropped, looking for the next one")
                            .arg(CameraRequest::forLog(QUrl(m_file)))
                            .arg(JpegPictureScanner::MaxPictureBytes));
            continue;
        }
        m_decoder->decode(std::move(result.picture));
    }
}

void MJPGFullViewer::ended()
{
    receive();
    if (m_reply && m_reply->error() == QNetworkReply::NoError)
        Logger::Log(QStringLiteral("completeHandler: the stream at %1 ended").arg(CameraRequest::forLog(QUrl(m_file))));
    dropStream();
}

void MJPGFullViewer::failed()
{
    if (m_onError && m_reply) {
        // The callback may call Stop or configureErrorListeners, which overwrite m_onError; the
        // copy keeps the running function alive.
        const ErrorCallback onError = m_onError;
        onError(CameraRequest::describeFailure(*m_reply));
    }
}

void MJPGFullViewer::dropStream()
{
    if (!m_reply)
        return;
    // abort emits errorOccurred and finished before it returns; still connected, a deliberate stop
    // would be reported as a failure and ended would enter dropStream again.
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply.reset();
}

} // namespace dalvo
