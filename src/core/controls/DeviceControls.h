#pragma once

#include "location/DeviceControl.h"

#include <memory>

namespace dalvo {

class Clock;
class HouseAccess;

// The control the location view shows for a device type; none for a type
// whose control this client does not have.
std::unique_ptr<DeviceControl> makeDeviceControl(const QString &deviceType, HouseAccess &hub, Clock &clock);

} // namespace dalvo
