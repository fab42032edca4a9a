import Dalvo

// A valve, blinds or another device that opens and closes; the toggle says
// "Open" or "Closed".
ToggleTile {
    objectName: "openCloseTile"

    // Type 400 devices are the house's valves.
    icon: control.deviceType === "400" ? Icons.valve : Icons.blinds
}
