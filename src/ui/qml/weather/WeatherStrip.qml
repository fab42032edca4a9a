import QtQuick
import Dalvo

// The weather in the home screen's header: the temperature large, the
// condition picture beside it. A tap opens the forecast. Nothing shows while
// the weather is not configured or there is nothing to show, and nothing is
// made then either: the control is built only when it has something to show.
Loader {
    id: slot
    objectName: "weatherStrip"

    // None while the client has no weather.
    required property WeatherLogic weather

    readonly property bool temperatureShown: weather !== null && weather.temperatureVisible && weather.temperature !== ""
    readonly property bool pictureShown: weather !== null && weather.pictureVisible && String(weather.pictureUrl) !== ""

    active: weather !== null && weather.configured && (temperatureShown || pictureShown)
    visible: active

    // By address, so that a client without weather never reads the
    // control's files, nor its picture's.
    Component.onCompleted: setSource(Qt.resolvedUrl("WeatherControl.qml"), {
            "slot": slot
        })
}
