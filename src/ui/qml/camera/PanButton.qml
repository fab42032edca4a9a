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
    palette.button: Qt.rgba(0, 0, 0, 0.5)
    palette.buttonText: Theme.textPrimary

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
