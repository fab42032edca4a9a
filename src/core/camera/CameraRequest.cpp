/*
 * Builds the Basic authorization header for camera requests and turns URLs, failures and statuses
 * into log text. All URLs logged here pass through forLog, which strips the parts that can hold
 * credentials; new log lines should do the same.
 */
#include "camera/CameraRequest.h"

#include "log/Logger.h"
#include "text/Base64.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QUrl>

namespace dalvo {

QByteArray CameraRequest::basicAuthorization(const QString &user, const QString &password)
{
    // User "a" and password "b" join to "a:b" and give "Basic YTpi"; two empty texts still give
    // the colon, "Basic Og==".
    return QByteArrayLiteral("Basic ") + Base64::Encode(user + u':' + password).toLatin1();
}

QNetworkRequest CameraRequest::withBasicAuthorization(const QUrl &url, const QString &user, const QString &password)
{
    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("Authorization"), basicAuthorization(user, password));
    return request;
}

QString CameraRequest::forLog(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

QString CameraRequest::describeFailure(const QNetworkReply &reply)
{
    // valueToKey returns null for a number without an enumerator; the number is logged in either
    // case.
    const char *kind = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error());
    return QStringLiteral("%1 (%2) at %3, %4")
        .arg(QLatin1String(kind ? kind : "unknown error"))
        .arg(int(reply.error()))
        .arg(forLog(reply.url()), describeStatus(reply));
}

QString CameraRequest::describeStatus(const QNetworkReply &reply)
{
    // The attribute is invalid when no HTTP answer came, as after a refused connection.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? QStringLiteral("HTTP status %1").arg(status.toInt()) : QStringLiteral("no HTTP status");
}

void CameraRequest::logEvents(QNetworkReply &reply)
{
    // The reply is both sender and context, so the connections end with it and the captured
    // pointer cannot outlive it.
    QNetworkReply *const sender = &reply;
    QObject::connect(sender, &QNetworkReply::requestSent, sender, [sender] {
        Logger::Log(QStringLiteral("openHandler: request sent to ") + forLog(sender->url()));
    });
    QObject::connect(sender, &QNetworkReply::metaDataChanged, sender, [sender] {
        Logger::Log(
            QStringLiteral("httpStatusHandler: %1 from %2").arg(describeStatus(*sender), forLog(sender->url())));
    });
    // The errors are logged but not ignored, so Qt still fails the request.
    QObject::connect(sender, &QNetworkReply::sslErrors, sender, [sender](const QList<QSslError> &errors) {
        Logger::Log(QStringLiteral("securityErrorHandler: %1 certificate problems at %2")
                        .arg(errors.size())
                        .arg(forLog(sender->url())));
    });
}

} // namespace dalvo
