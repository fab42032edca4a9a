#pragma once

#include "location/DeviceControl.h"

#include <memory>

class QNetworkAccessManager;

namespace dalvo {

class Clock;
class HouseAccess;
class Navigator;

// The control the location view shows for a device type; none for a type
// whose control this client does not have. Camera tiles fetch their pictures
// on `network` and open their camera through `navigator`.
std::unique_ptr<DeviceControl> makeDeviceControl(const QString &deviceType, HouseAccess &hub, Navigator &navigator,
                                                 QNetworkAccessManager &network, Clock &clock);

} // namespace dalvo
