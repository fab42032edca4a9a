#pragma once

#include "house/StatusChangeEventArgs.h"

#include <QObject>

namespace dalvo {

// The hub's re-broadcasts of the statuses the server reports. They are
// delivered at once (direct connections), in the order of subscription.
class StatusFeed : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void statusChange(const dalvo::StatusChangeEventArgs &event);
    void thermostatStatusChange(const dalvo::StatusChangeEventArgs &event);
};

} // namespace dalvo
