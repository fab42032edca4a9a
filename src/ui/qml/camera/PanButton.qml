import QtQuick
import QtQuick.Controls
import Dalvo

// Pans the camera while it is held: the start request when pressed, the stop
// request as soon as the press ends, over the button or not.
RoundButton {
    id: button

    required property FullVideoView view
    required property int direction
    required property string glyph
    required property string name

    // A start went out and its stop has not.
    property bool panning: false

    width: 64
    height: 64
    font.family: Theme.iconFont
    font.pixelSize: 32
    text: glyph
    Accessible.name: name
    palette.buttonText: Theme.textPrimary
    // Seen over the picture and over the black around it alike.
    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Theme.accent : Qt.rgba(0.1, 0.15, 0.2, 0.6)
        border.width: button.visualFocus ? 3 : 1
        border.color: button.visualFocus ? Theme.accent : Qt.rgba(1, 1, 1, 0.35)
    }

    function stopPanning() {
        if (!panning)
            return;
        panning = false;
        view.stopPan(direction);
    }

    onPressed: {
        panning = true;
        view.startPan(direction);
    }
    // Pressed turns false on a release, a finger sliding off and a cancel.
    onPressedChanged: if (!pressed)
        stopPanning()
    Component.onDestruction: stopPanning()
}
