import Dalvo

// A switch or an outlet; its type alone says which.
ToggleTile {
    objectName: "switchTile"

    // Types 5 and 6 are outlets; a switch shows whether it is on.
    readonly property bool outlet: control.deviceType === "5" || control.deviceType === "6"

    icon: outlet ? Icons.outlet : lit ? Icons.switchOn : Icons.switchOff
}
