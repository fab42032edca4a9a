import QtQuick
import Dalvo

// A button of the first screen, made of Qt Quick alone so that the first
// frame loads none of the controls. As a control's button: a press gives it
// the keyboard, a tap or Space clicks it, a screen reader can press it, and
// it shows the focus ring (visualFocus) only while the keyboard brought it
// there (focusByKey). Its content stands inside the padding.
Item {
    id: button

    property string text
    property font font
    property real padding: 0
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    readonly property real availableWidth: Math.max(0, width - leftPadding - rightPadding)
    readonly property real availableHeight: Math.max(0, height - topPadding - bottomPadding)
    readonly property bool down: tap.pressed || spaceDown
    readonly property bool visualFocus: activeFocus && keyboardFocus
    property bool keyboardFocus: false
    property bool spaceDown: false

    signal clicked

    function focusByKey(reason: int) {
        keyboardFocus = true;
        forceActiveFocus(reason);
    }

    onActiveFocusChanged: {
        if (activeFocus)
            return;
        keyboardFocus = false;
        spaceDown = false;
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: button.clicked()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Space)
            return;
        if (!event.isAutoRepeat)
            spaceDown = true;
        event.accepted = true;
    }
    Keys.onReleased: event => {
        if (event.key !== Qt.Key_Space)
            return;
        event.accepted = true;
        if (event.isAutoRepeat || !spaceDown)
            return;
        spaceDown = false;
        button.clicked();
    }

    TapHandler {
        id: tap
        // A held press still clicks, as a control's does.
        longPressThreshold: 3600
        onPressedChanged: {
            if (pressed)
                button.forceActiveFocus(Qt.MouseFocusReason);
        }
        onTapped: button.clicked()
    }
}
