import QtQuick
import Dalvo

// A plain window: the controls' module comes with the first screen pushed
// over the home screen, not before the first frame.
Window {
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
    FaceStack {
        id: stack
        objectName: "screenStack"
        // The window's own size: its content item takes it only once the
        // window shows, and the home screen lays its strip out at once.
        width: window.width
        height: window.height
        home: homeScreen

        // Sized by binding, so that the stack view, which takes the home
        // screen in at the first push, leaves its size alone.
        HomeScreen {
            id: homeScreen
            width: stack.width
            height: stack.height
            hub: window.hub
        }
    }

    FocusRing {
        window: window
    }

    // Made at the first press whose command was dropped, and read by address
    // then: the first frame has no use for it, and its text is of a size the
    // first frame has no other use for, each size costing a font.
    Loader {
        id: notSent
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingLarge * 2

        function make() {
            window.hub.commandNotSent.disconnect(make);
            setSource(Qt.resolvedUrl("common/NotSentNotice.qml"), {
                    "hub": window.hub
                });
        }

        Component.onCompleted: window.hub.commandNotSent.connect(make)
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
