#pragma once

#include <QString>

#include <optional>

namespace dalvo {

class Iterator
{
public:
    virtual ~Iterator() = default;

    virtual bool hasNext() const = 0;
    // The next piece, or none past the last one.
    virtual std::optional<QString> next() = 0;
    virtual void reset() = 0;
    virtual int position() const = 0;
};

} // namespace dalvo
