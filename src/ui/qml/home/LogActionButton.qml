import QtQuick
import QtQuick.Controls
import Dalvo

// A filled button of the log screen: icon beside text.
Button {
    id: button

    property string glyph

    // A finger's 48 at least, whatever the theme's smallest target.
    height: Math.max(Theme.touchTarget, 48)
    implicitWidth: Math.max(48, implicitContentWidth + leftPadding + rightPadding)
    font.pixelSize: Theme.fontBody
    font.bold: true
    leftPadding: Theme.spacingLarge
    rightPadding: Theme.spacingLarge
    Accessible.name: text

    contentItem: Row {
        spacing: Theme.spacing
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.glyph
            font.family: Theme.iconFont
            font.pixelSize: 20
            color: Theme.onColour
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: Theme.onColour
        }
    }
    background: Rectangle {
        radius: Theme.radius
        color: button.down ? Theme.accentPressed : Theme.accent
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.onColour
    }
}
