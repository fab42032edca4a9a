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

    required property QtObject hub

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

    Connections {
        target: window.hub.screens
        function onOpened(screen) {
            const face = window.screenFaces[screen.screenName];
            if (face)
                stack.push(Qt.resolvedUrl(face), { logic: screen, hub: window.hub });
            else
                console.warn("No face for the screen", screen.screenName);
        }
        function onClosed() {
            stack.pop();
        }
    }

    // Screen name of the core logic -> the QML file that draws it.
    readonly property var screenFaces: ({
            "location": "location/LocationScreen.qml",
            "thermostat": "thermostat/ThermostatScreen.qml",
            "thermostatCool": "thermostat/ThermostatScreen.qml",
            "thermostatHeat": "thermostat/ThermostatScreen.qml",
            "setup": "setup/SetupScreen.qml",
            "message": "home/MessageScreen.qml",
            "log": "home/LogScreen.qml"
        })
}
