/*
 * Puts a server into the stored list and makes it active, reusing the entry with the same host and
 * port or appending one while there is room.
 */
#include "config/CommandLineServer.h"

#include "settings/LocalStorage.h"

namespace dalvo {

namespace {

std::optional<int> storedIndex(const LocalStorage &storage, const QString &host, const QString &port)
{
    // Entries are numbered from 1, so the count is itself a valid index.
    const int count = storage.LocationServerCount();
    for (int index = 1; index <= count; ++index) {
        const ServerEntry entry = storage.serverEntry(index);
        if (entry.host == host && entry.port == port)
            return index;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> storeCommandLineServer(LocalStorage &storage, const QString &host, const QString &port,
                                          const std::optional<QString> &password)
{
    std::optional<int> index = storedIndex(storage, host, port);
    ServerEntry entry;
    if (index) {
        // Starting from the stored entry keeps its location name, and its password when none is
        // given.
        entry = storage.serverEntry(*index);
    } else {
        const int count = storage.LocationServerCount();
        if (count >= LocalStorage::MaxLocationServers)
            return std::nullopt;
        index = count + 1;
        entry = {.locationName = host, .host = host, .port = port};
    }
    if (password)
        entry.password = password;
    storage.setServerEntry(*index, entry);
    // True for an appended entry: with 2 stored, the new index 3 raises the count to 3.
    if (*index > storage.LocationServerCount())
        storage.setLocationServerCount(*index);
    storage.setActiveServer(entry);
    return index;
}

} // namespace dalvo
