#pragma once

#include <QString>

#include <optional>

namespace dalvo {

class LocalStorage;

// A home server given at start-up becomes an entry of the stored list, as
// one entered in the setup screen, and the active server, as a press on its
// entry makes it. A server stored already at that host and port is taken
// again instead of stored twice; a password given replaces its own.
// Returns the entry's index, or none when the list is full.
std::optional<int> storeCommandLineServer(LocalStorage &storage, const QString &host, const QString &port,
                                          const std::optional<QString> &password);

} // namespace dalvo
