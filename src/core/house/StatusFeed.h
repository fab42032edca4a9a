#pragma once

#include "house/StatusChangeEventArgs.h"

#include <QObject>

namespace dalvo {

// The hub's re-broadcasts of the statuses the server reports. They are
// delivered at once (direct connections), in the order of subscription.
class StatusFeed : public QObject
{
    Q_OBJECT
    // A server is set and the client is not logged on to it: no status comes
    // and no request reaches it. Never in the demo house.
    Q_PROPERTY(bool linkDown READ linkDown NOTIFY linkDownChanged)
public:
    using QObject::QObject;

    virtual bool linkDown() const = 0;

signals:
    void statusChange(const dalvo::StatusChangeEventArgs &event);
    void thermostatStatusChange(const dalvo::StatusChangeEventArgs &event);
    void linkDownChanged();
};

} // namespace dalvo
