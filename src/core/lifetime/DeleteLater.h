#pragma once

#include <QObject>

namespace dalvo {

// For owning pointers to objects that may be dropped while one of their own
// signals is being delivered: they go once the event loop is back.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace dalvo
