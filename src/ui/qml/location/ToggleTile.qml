import Dalvo

// A tile with one toggle: switches, open/close devices and garage doors.
ControlTile {
    id: tile

    required property ToggleControl control

    header: control.header
    lit: control.enabled && control.checked
    waiting: !control.enabled
    stale: control.stale

    TileToggle {
        anchors.fill: parent
        focus: true
        deviceName: tile.header
        checked: tile.control.checked
        enabled: tile.control.enabled
        waiting: tile.control.waiting
        checkedText: tile.control.onLabel
        uncheckedText: tile.control.offLabel
        onClicked: tile.control.toggle()
    }
}
