#pragma once

#include "location/DeviceControl.h"

#include <QString>

namespace dalvo {

// The one control a location shows for all its irrigation zones. The view
// hands it the zones instead of calling Init.
class IrrigationPanel : public dalvo::DeviceControl
{
    Q_OBJECT
public:
    using DeviceControl::DeviceControl;

    // The panel stands for many devices, so it has no id or type of its own.
    void Init(const QString &) override { }
    QString deviceID() const override { return {}; }
    QString deviceType() const override { return {}; }

    virtual void AddZone(const QString &zoneId) = 0;
    // Asks the server for the status of every zone handed over.
    virtual void RequestStatus() = 0;
    // The location is left and the panel goes from the screen.
    virtual void removedFromDisplay() = 0;
};

} // namespace dalvo
