#pragma once

#include <QString>

namespace dalvo {

// A camera's address, stream path, port and credentials, as each camera
// screen keeps them. The host and the credentials inside the default stream
// path are deployment settings with no built-in value; the screens replace
// `httpUrl` and `cgi` before any request is made.
struct Connection
{
    struct Defaults
    {
        QString host;
        QString streamUser;
        QString streamPassword;
    };

    Connection() = default;
    explicit Connection(const Defaults &defaults);

    QString httpUrl;
    QString cgi = defaultStreamPath({});
    int port = 80;
    QString userName;
    QString password;

    static QString defaultStreamPath(const Defaults &defaults);
};

} // namespace dalvo
