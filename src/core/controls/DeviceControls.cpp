/*
 * Chooses the control class for a device type by comparing the type's text with the known ones,
 * and passes on just the services that class takes.
 */
#include "controls/DeviceControls.h"

#include "camera/WebCamViewer.h"
#include "controls/DimmerSwitch.h"
#include "controls/EventControl.h"
#include "controls/GarageDoorSwitch.h"
#include "controls/GenericOpenCloseSwitch.h"
#include "controls/Switch.h"
#include "protocol/DeviceType.h"

namespace dalvo {

// The caller owns the result and has to test it for null before use.
std::unique_ptr<DeviceControl> makeDeviceControl(const QString &deviceType, HouseAccess &hub, Navigator &navigator,
                                                 QNetworkAccessManager &network, Clock &clock)
{
    // The one control here that takes the navigator and the network.
    if (deviceType == DeviceType::MJPEGWebCam)
        return std::make_unique<WebCamViewer>(hub, navigator, network, clock);
    if (deviceType == DeviceType::Event_Control)
        return std::make_unique<EventControl>(hub);
    // Four types share one control, so a change to Switch affects switches and outlets alike.
    if (deviceType == DeviceType::SwitchZPoll || deviceType == DeviceType::SwitchZReal
        || deviceType == DeviceType::OutletZPoll || deviceType == DeviceType::OutletZReal)
        return std::make_unique<Switch>(hub, clock);
    if (deviceType == DeviceType::DimmerZPoll || deviceType == DeviceType::DimmerZReal)
        return std::make_unique<DimmerSwitch>(hub);
    if (deviceType == DeviceType::OpenCloseSwitch || deviceType == DeviceType::OpenCloseSwitchReal)
        return std::make_unique<GenericOpenCloseSwitch>(hub, clock);
    if (deviceType == DeviceType::GarageDoorSwitch)
        return std::make_unique<GarageDoorSwitch>(hub, clock);
    // An unknown type gives no control instead of a general one, so a new type needs its own
    // branch above.
    return nullptr;
}

} // namespace dalvo
