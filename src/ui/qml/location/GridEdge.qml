import QtQuick
import QtQuick.Templates as T

// A stop of the keyboard's chain that is never seen: it says from which side
// the keyboard came, and its owner moves the keyboard on at once.
T.Control {
    id: edge

    signal entered(bool forward)

    width: 0
    height: 0
    focusPolicy: Qt.TabFocus
    Accessible.ignored: true

    // The reason arrives after the focus itself.
    function handOn() {
        if (activeFocus)
            entered(focusReason !== Qt.BacktabFocusReason);
    }

    // Moves the keyboard to the stop after (or before) this one.
    function passOn(forward: bool) {
        edge.nextItemInFocusChain(forward).forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }

    onActiveFocusChanged: {
        if (activeFocus)
            Qt.callLater(handOn);
    }
}
