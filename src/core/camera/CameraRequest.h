#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

class QNetworkReply;
class QUrl;

namespace dalvo {

// What every camera request shares: the Basic authorization header, and how
// a request is named in the log without the credentials cameras carry in
// their user info and queries.
class CameraRequest final
{
public:
    // "Basic " and the Base64 form of user, ":" and password; also for empty ones.
    static QByteArray basicAuthorization(const QString &user, const QString &password);
    static QNetworkRequest withBasicAuthorization(const QUrl &url, const QString &user, const QString &password);

    // The URL without user info and query.
    static QString forLog(const QUrl &url);
    // The failure by its kind and the HTTP status; never Qt's error text,
    // which quotes the whole URL.
    static QString describeFailure(const QNetworkReply &reply);
    static QString describeStatus(const QNetworkReply &reply);

    // Logs the answer opening ("openHandler: "), its HTTP status
    // ("httpStatusHandler: ") and a security refusal ("securityErrorHandler: ").
    static void logEvents(QNetworkReply &reply);
};

} // namespace dalvo
