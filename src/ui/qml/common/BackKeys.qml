import QtQuick
import Dalvo

// The keys that go back, the same way as the screen's back control: Esc,
// Alt+Left, the system back key, and Backspace while no text is edited.
// Only the screen in view answers: the stack hides the covered ones.
Item {
    id: keys

    signal back

    // Backspace belongs to a text field that has the focus.
    readonly property bool editing: {
        const focused = keys.Window.activeFocusItem;
        return focused !== null && focused.cursorPosition !== undefined;
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: keys.visible
        onActivated: keys.back()
    }
    Shortcut {
        sequence: "Backspace"
        enabled: keys.visible && !keys.editing
        onActivated: keys.back()
    }
}
