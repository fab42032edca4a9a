#include "link/ServerCommEvent.h"

namespace dalvo {

const QString ServerCommEvent::SERVER_DATA = QStringLiteral("ServerData");
const QString ServerCommEvent::SERVER_STATUS = QStringLiteral("ServerStatus");
const QString ServerCommEvent::SERVER_ERROR = QStringLiteral("ServerError");

ServerCommEvent::ServerCommEvent(const QString &kind, const QString &text)
    : m_kind(kind)
{
    if (kind == SERVER_DATA)
        m_serverMessage = text;
    else if (kind == SERVER_STATUS)
        m_serverStatus = text;
    else if (kind == SERVER_ERROR)
        m_serverError = text;
}

} // namespace dalvo
