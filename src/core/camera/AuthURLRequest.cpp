/*
 * Sends one GET and follows it to its end through the reply's signals, logging each stage. The
 * request object owns the reply and schedules its own deletion when the reply finishes, so a
 * caller can create it, submit it and let go.
 */
#include "camera/AuthURLRequest.h"

#include "camera/CameraRequest.h"
#include "log/Logger.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace dalvo {

AuthURLRequest::AuthURLRequest(QNetworkAccessManager &network, const QString &user, const QString &password,
                               const QString &url, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_user(user)
    , m_pass(password)
    , m_url(url)
{
}

void AuthURLRequest::submit()
{
    const QUrl url(m_url);
    // Relative text such as "/pan" is a valid QUrl, so the host is checked as well.
    if (m_submitted || !url.isValid() || url.host().isEmpty()) {
        Logger::Log(QStringLiteral("Unable to load requested URL."));
        return;
    }
    m_submitted = true;
    QNetworkRequest request = CameraRequest::withBasicAuthorization(url, m_user, m_pass);
    request.setTransferTimeout(IdleTimeoutMs);
    QNetworkReply *reply = m_network.get(request);
    // Ties the reply's life to this object, whose handlers below use the reply by pointer.
    reply->setParent(this);
    CameraRequest::logEvents(*reply);
    // The body is thrown away unread, so a long answer takes no memory.
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        Logger::Log(QStringLiteral("progressHandler: %1 bytes from %2")
                        .arg(reply->bytesAvailable())
                        .arg(CameraRequest::forLog(reply->url())));
        reply->skip(reply->bytesAvailable());
    });
    connect(reply, &QNetworkReply::errorOccurred, this,
            [reply] { Logger::Log(QStringLiteral("ioErrorHandler: ") + CameraRequest::describeFailure(*reply)); });
    // finished follows a failure too, so this one handler ends both cases; the failure itself is
    // logged by errorOccurred. Deletion is deferred because the reply, a child of this object, is
    // still emitting.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply->error() == QNetworkReply::NoError)
            Logger::Log(
                QStringLiteral("completeHandler: the answer of %1 ended").arg(CameraRequest::forLog(reply->url())));
        emit ended();
        deleteLater();
    });
}

} // namespace dalvo
