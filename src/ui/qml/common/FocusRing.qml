import QtQuick
import Dalvo

// The ring around the control the keyboard is on, on every screen, and
// Enter acting on that control as Space does. It follows the control as
// its screen scrolls.
Rectangle {
    id: ring
    objectName: "focusRing"

    required property Window window
    readonly property Item target: window.activeFocusItem
    // Untyped, so that the ring needs none of the controls: the controls and
    // the first screen's own buttons (ButtonBase) both tell visualFocus, and
    // a button has clicked.
    readonly property var focused: target
    readonly property bool shows: focused !== null && focused.visualFocus === true
    readonly property bool isButton: shows && typeof focused.clicked === "function"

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
        enabled: ring.isButton
        onActivated: ring.focused.clicked()
    }
}
