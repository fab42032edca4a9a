/*
 * Stores the four fields of the chosen server in the settings, under the names that LocalStorage
 * reads back as the active server; nothing here opens a connection or touches the numbered
 * entries.
 */
#include "settings/ActiveServer.h"

#include "settings/LocalStorage.h"

namespace dalvo {

void chooseActiveServer(LocalStorage &storage, const std::optional<QString> &locationName,
                        const std::optional<QString> &host, const std::optional<QString> &port,
                        const std::optional<QString> &password)
{
    storage.WriteSetting(QStringLiteral("IP"), host);
    storage.WriteSetting(QStringLiteral("Port"), port);
    storage.WriteSetting(QStringLiteral("Password"), password);
    storage.WriteSetting(QStringLiteral("ActiveLocationServer"), locationName);
}

} // namespace dalvo
