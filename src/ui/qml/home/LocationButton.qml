import QtQuick
import Dalvo

// A location button of a group tile, in the tile's colour.
ButtonBase {
    id: button
    objectName: "locationButton"

    property color baseColour: Theme.accent

    width: Theme.tileButtonWidth
    height: Theme.locationButtonHeight
    padding: Theme.spacing
    font.pixelSize: Theme.tileButtonFont
    font.bold: true
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: button.down ? Theme.pressedColour(button.baseColour) : button.baseColour
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.textPrimary
    }

    Column {
        x: button.leftPadding
        y: button.topPadding
        width: button.availableWidth
        height: button.availableHeight
        spacing: Theme.spacingSmall
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.iconFont
            font.pixelSize: 22
            // Bold as the button's font, as the controls' labels inherit it.
            font.bold: true
            text: Icons.location
            color: Theme.onColour
            opacity: 0.85
        }
        Text {
            width: parent.width
            height: parent.height - y
            text: button.text
            font: button.font
            color: Theme.onColour
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            objectName: "locationName"
            // A long name wraps, then shrinks, and is cut only after both.
            wrapMode: Text.Wrap
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.fontTiny
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
