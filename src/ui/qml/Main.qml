import QtQuick
import QtQuick.Controls
import Dalvo

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 400
    height: 730
    visible: true
    title: qsTr("Dalvoa")
    color: Theme.background

    required property MainView hub

    // The QML file that draws a screen of this kind.
    function faceOf(kind: int): string {
        switch (kind) {
        case ScreenLogic.Location:
            return "location/LocationScreen.qml";
        case ScreenLogic.Thermostat:
        case ScreenLogic.ThermostatCool:
        case ScreenLogic.ThermostatHeat:
            return "thermostat/ThermostatScreen.qml";
        case ScreenLogic.Setup:
            return "setup/SetupScreen.qml";
        case ScreenLogic.Message:
            return "home/MessageScreen.qml";
        case ScreenLogic.Log:
            return "home/LogScreen.qml";
        case ScreenLogic.WeatherForecast:
            return "weather/WeatherForecastScreen.qml";
        case ScreenLogic.FullVideo:
            return "camera/FullVideoScreen.qml";
        }
        return "";
    }

    // The stack mirrors the hub's screen stack: the core opens and closes
    // screens, the UI only shows them.
    StackView {
        id: stack
        objectName: "screenStack"
        anchors.fill: parent
        initialItem: HomeScreen {
            hub: window.hub
        }
    }

    FocusRing {
        window: window
    }

    NotSentNotice {
        hub: window.hub
    }

    Connections {
        target: window.hub.screens
        function onOpened(screen: ScreenLogic) {
            const face = window.faceOf(screen.kind);
            if (face)
                stack.push(Qt.resolvedUrl(face), {
                        "logic": screen,
                        "hub": window.hub
                    });
            else
                console.warn("No face for the screen", screen.kind);
        }
        function onClosed() {
            stack.pop();
        }
    }
}
