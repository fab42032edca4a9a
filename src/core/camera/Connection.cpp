#include "camera/Connection.h"

#include <QUrl>

namespace dalvo {

Connection::Connection(const Defaults &defaults)
    : httpUrl(defaults.host)
    , cgi(defaultStreamPath(defaults))
{
}

QString Connection::defaultStreamPath(const Defaults &defaults)
{
    // Percent-encoded so that a credential cannot add parameters of its own.
    const auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    return QStringLiteral("/videostream.cgi?user=") + encoded(defaults.streamUser) + QStringLiteral("&pwd=")
        + encoded(defaults.streamPassword) + QStringLiteral("&resolution=0&rate=11");
}

} // namespace dalvo
