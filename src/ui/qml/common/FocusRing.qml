import QtQuick
import QtQuick.Templates as T
import Dalvo

// The ring around the control the keyboard is on, on every screen, and
// Enter acting on that control as Space does. It follows the control as
// its screen scrolls.
Rectangle {
    id: ring
    objectName: "focusRing"

    required property Window window
    readonly property Item target: window.activeFocusItem
    readonly property T.Control control: target as T.Control
    readonly property T.AbstractButton button: target as T.AbstractButton
    readonly property bool shows: control !== null && control.visualFocus

    function place() {
        if (!shows)
            return;
        const corner = target.mapToItem(parent, 0, 0);
        x = corner.x - border.width;
        y = corner.y - border.width;
        width = target.width + 2 * border.width;
        height = target.height + 2 * border.width;
    }

    visible: shows
    z: 1000
    color: "transparent"
    radius: Theme.radiusSmall
    border.width: 2
    border.color: Theme.textPrimary

    onTargetChanged: place()
    onShowsChanged: place()

    Connections {
        target: ring.window
        function onFrameSwapped() {
            ring.place();
        }
    }

    // Text fields keep Enter for themselves.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: ring.shows && ring.button !== null
        onActivated: ring.button.clicked()
    }
}
