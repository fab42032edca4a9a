import QtQuick
import QtQuick.Controls
import Dalvo

// A button of the setup screen's tool bar: icon over text.
AbstractButton {
    id: button

    property string glyph
    property color tone: Theme.textPrimary
    // A filled button for the screen's main action.
    property bool primary: false

    implicitHeight: 56
    implicitWidth: 96
    font.pixelSize: Theme.fontSmall
    font.bold: true
    Accessible.name: text

    readonly property color ink: !enabled ? Theme.textDisabled : primary ? Theme.onColour : tone

    contentItem: Column {
        spacing: 2
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: button.glyph
            font.family: Theme.iconFont
            font.pixelSize: Theme.iconSize
            color: button.ink
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: button.text
            font: button.font
            color: button.ink
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        radius: Theme.radius
        color: {
            if (button.primary)
                return !button.enabled ? Theme.surfaceRaised : button.down ? Theme.accentPressed : Theme.accent;
            return button.down ? Theme.surfacePressed : Theme.surfaceRaised;
        }
        border.width: button.primary ? 0 : 1
        border.color: button.enabled ? Theme.outline : Theme.surfaceRaised
    }
}
