#pragma once

#include <QString>

namespace dalvo {

// How a link reaches the server, as the deployment sets it.
struct LinkSettings
{
    // TLS to a server behind a TLS terminator; the log-on is refused when the
    // server's certificate does not verify.
    bool tls = false;
    // With TLS: a PEM file whose certificates replace the system's
    // certificate store, so that only a server they vouch for is trusted.
    QString certificateFile;
};

} // namespace dalvo
