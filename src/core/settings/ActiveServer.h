#pragma once

#include <QString>

#include <optional>

namespace dalvo {

class LocalStorage;

// Makes a home server the active one, the way a press on its entry in the
// server selector does; the hub's next Connect goes there.
void chooseActiveServer(LocalStorage &storage, const std::optional<QString> &locationName,
                        const std::optional<QString> &host, const std::optional<QString> &port,
                        const std::optional<QString> &password);

} // namespace dalvo
