import Dalvo

// A garage door; the toggle says "Yes" while the door is open.
ToggleTile {
    objectName: "garageDoorTile"

    icon: Icons.garageDoor
}
