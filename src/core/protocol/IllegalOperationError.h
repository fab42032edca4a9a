/*
 * Reports an unsupported call, as StringTokenizer::remove does; std::logic_error handlers catch it
 * too.
 */
#pragma once

#include <stdexcept>

namespace dalvo {

class IllegalOperationError final : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace dalvo
