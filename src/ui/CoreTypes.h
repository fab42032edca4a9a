#pragma once

// The core's types as QML sees them. The core knows nothing of QML: its
// classes are registered from here, so every face can type what it binds to.
// Each is made by the core, never by QML. The core names the bases of these
// classes with their namespace: Qt 6.4's type registrar finds no base named
// without it, and the QML type would lose the base's properties.

#include "camera/FullVideoView.h"
#include "camera/WebCamViewer.h"
#include "controls/DimmerSwitch.h"
#include "controls/EventControl.h"
#include "controls/GarageDoorSwitch.h"
#include "controls/GenericOpenCloseSwitch.h"
#include "controls/StatusControl.h"
#include "controls/Switch.h"
#include "controls/ToggleControl.h"
#include "home/GroupLocation.h"
#include "home/GroupTileModel.h"
#include "home/InternalGroupLocation.h"
#include "home/LocationServerButton.h"
#include "home/LocationServers.h"
#include "home/ScaleRule.h"
#include "hub/MainView.h"
#include "irrigation/IrrigationCaddy.h"
#include "irrigation/IrrigationZoneRow.h"
#include "location/ControlList.h"
#include "location/DeviceControl.h"
#include "location/IrrigationPanel.h"
#include "location/LocationView.h"
#include "messages/DebugLogView.h"
#include "messages/MessageView.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"
#include "setup/ServerDetails.h"
#include "setup/SetpView.h"
#include "thermostat/ThermostatScreen.h"
#include "weather/Weather.h"
#include "weather/WeatherForecastView.h"

#include <QtQml/qqml.h>

namespace dalvo::ui {

#define DALVO_CORE_TYPE(Struct, Class, Name)                                                                           \
    struct Struct                                                                                                      \
    {                                                                                                                  \
        Q_GADGET                                                                                                       \
        QML_FOREIGN(Class)                                                                                             \
        QML_NAMED_ELEMENT(Name)                                                                                        \
        QML_UNCREATABLE("Made by the core.")                                                                           \
    }

// Types no face names: QML still knows their properties.
#define DALVO_CORE_TYPE_UNNAMED(Struct, Class)                                                                         \
    struct Struct                                                                                                      \
    {                                                                                                                  \
        Q_GADGET                                                                                                       \
        QML_FOREIGN(Class)                                                                                             \
        QML_ANONYMOUS                                                                                                  \
    }

DALVO_CORE_TYPE(MainViewType, dalvo::MainView, MainView);
DALVO_CORE_TYPE(ScreenStackType, dalvo::ScreenStack, ScreenStack);
// Window's Screen keeps its name.
DALVO_CORE_TYPE(ScreenType, dalvo::Screen, ScreenLogic);
DALVO_CORE_TYPE(LocationViewType, dalvo::LocationView, LocationView);
// ThermostatScreen names the face that draws it.
DALVO_CORE_TYPE(ThermostatScreenType, dalvo::ThermostatScreen, ThermostatLogic);
DALVO_CORE_TYPE(SetpViewType, dalvo::SetpView, SetpView);
DALVO_CORE_TYPE(ServerDetailsType, dalvo::ServerDetails, ServerDetails);
DALVO_CORE_TYPE(MessageViewType, dalvo::MessageView, MessageView);
DALVO_CORE_TYPE(DebugLogViewType, dalvo::DebugLogView, DebugLogView);
DALVO_CORE_TYPE(WeatherForecastViewType, dalvo::WeatherForecastView, WeatherForecastView);
// Weather names the face of the strip.
DALVO_CORE_TYPE(WeatherType, dalvo::Weather, WeatherLogic);
DALVO_CORE_TYPE(FullVideoViewType, dalvo::FullVideoView, FullVideoView);

DALVO_CORE_TYPE(DeviceControlType, dalvo::DeviceControl, DeviceControl);
DALVO_CORE_TYPE_UNNAMED(ControlListType, dalvo::ControlList);
DALVO_CORE_TYPE(StatusControlType, dalvo::StatusControl, StatusControl);
DALVO_CORE_TYPE(ToggleControlType, dalvo::ToggleControl, ToggleControl);
DALVO_CORE_TYPE(DimmerSwitchType, dalvo::DimmerSwitch, DimmerSwitch);
DALVO_CORE_TYPE(EventControlType, dalvo::EventControl, EventControl);
DALVO_CORE_TYPE(WebCamViewerType, dalvo::WebCamViewer, WebCamViewer);
// Named, the three toggles would shadow Qt Quick Controls' Switch and the
// faces' own names; their face types them as ToggleControl.
DALVO_CORE_TYPE_UNNAMED(SwitchType, dalvo::Switch);
DALVO_CORE_TYPE_UNNAMED(GenericOpenCloseSwitchType, dalvo::GenericOpenCloseSwitch);
DALVO_CORE_TYPE_UNNAMED(GarageDoorSwitchType, dalvo::GarageDoorSwitch);
// IrrigationPanel names the face of the caddy.
DALVO_CORE_TYPE_UNNAMED(IrrigationPanelType, dalvo::IrrigationPanel);
DALVO_CORE_TYPE(IrrigationCaddyType, dalvo::IrrigationCaddy, IrrigationCaddy);
DALVO_CORE_TYPE(IrrigationZoneRowType, dalvo::IrrigationZoneRow, IrrigationZoneRow);

DALVO_CORE_TYPE(GroupLocationType, dalvo::GroupLocation, GroupLocation);
DALVO_CORE_TYPE(InternalGroupLocationType, dalvo::InternalGroupLocation, InternalGroupLocation);
DALVO_CORE_TYPE(GroupTileModelType, dalvo::GroupTileModel, GroupTileModel);
DALVO_CORE_TYPE(LocationServersType, dalvo::LocationServers, LocationServers);
DALVO_CORE_TYPE(LocationServerButtonType, dalvo::LocationServerButton, LocationServerButton);
DALVO_CORE_TYPE(ScaleRuleType, dalvo::ScaleRule, ScaleRule);

} // namespace dalvo::ui
