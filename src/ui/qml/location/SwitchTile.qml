import Dalvo

// A light or an outlet.
ToggleTile {
    objectName: "switchTile"

    // Types 5 and 6 are outlets; the rest are lights, whose bulb is lit while on.
    readonly property bool outlet: control.deviceType === "5" || control.deviceType === "6"

    icon: outlet ? Icons.outlet : lit ? Icons.light : Icons.lightOff
}
