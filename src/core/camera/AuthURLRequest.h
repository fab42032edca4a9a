#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace dalvo {

// A one-shot GET with Basic authorization whose answer is only logged; the
// full-screen view sends pan commands with it. It deletes itself once the
// answer has ended.
class AuthURLRequest final : public QObject
{
    Q_OBJECT
public:
    // A pan request that hangs ends after this long without data.
    static constexpr int IdleTimeoutMs = 30000;

    AuthURLRequest(QNetworkAccessManager &network, const QString &user, const QString &password, const QString &url,
                   QObject *parent = nullptr);

    // Sends the GET; a second call sends nothing.
    void submit();

signals:
    void ended();

private:
    QNetworkAccessManager &m_network;
    QString m_user;
    QString m_pass;
    QString m_url;
    bool m_submitted = false;
};

} // namespace dalvo
