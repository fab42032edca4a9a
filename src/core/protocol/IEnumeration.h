#pragma once

#include <QString>

#include <optional>

namespace dalvo {

class IEnumeration
{
public:
    virtual ~IEnumeration() = default;

    virtual bool hasMoreElements() const = 0;
    // The next piece, or none past the last one.
    virtual std::optional<QString> nextElement() = 0;
};

} // namespace dalvo
