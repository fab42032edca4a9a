#pragma once

namespace dalvo {

class LocalStorage;

// What the server selector needs: the stored servers, and a connection to
// the one made active.
class ServerConnector
{
public:
    virtual ~ServerConnector() = default;

    virtual LocalStorage &LStorage() const = 0;
    // Reads the active server from the store and connects to it; no server
    // set is the demo house.
    virtual void Connect() = 0;
};

} // namespace dalvo
