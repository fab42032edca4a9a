#pragma once

#include <QString>

#include <optional>

namespace dalvo {

// One home server as stored. A field of none is an absent key.
struct ServerEntry
{
    std::optional<QString> locationName {};
    std::optional<QString> host {};
    std::optional<QString> port {};
    std::optional<QString> password {};

    bool operator==(const ServerEntry &) const = default;
};

} // namespace dalvo
