import Dalvo

// A valve (types 400 and 401, the only devices that open and close); the
// toggle says "Open" or "Closed".
ToggleTile {
    objectName: "openCloseTile"
    icon: Icons.valve
}
