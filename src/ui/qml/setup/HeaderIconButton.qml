import QtQuick
import QtQuick.Controls
import Dalvo

// A round icon button for a screen header.
AbstractButton {
    id: button

    property string glyph

    width: Theme.touchTarget
    height: Theme.touchTarget
    // The glyph says nothing to a screen reader: the text names the button.
    Accessible.name: text
    ToolTip.visible: hovered && text.length > 0
    ToolTip.text: text

    contentItem: Label {
        text: button.glyph
        font.family: Theme.iconFont
        font.pixelSize: Theme.iconSize
        color: button.enabled ? Theme.accent : Theme.textDisabled
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: width / 2
        color: button.down ? Theme.surfacePressed : "transparent"
    }
}
