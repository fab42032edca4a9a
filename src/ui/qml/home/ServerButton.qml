import QtQuick
import Dalvo

// One entry of the server selector. It acts on a tap only: a swipe that
// starts on it scrolls the strip instead.
ButtonBase {
    id: button
    objectName: "serverButton"

    required property LocationServerButton server

    width: Theme.tileButtonWidth
    height: Theme.serverButtonHeight
    padding: Theme.spacing
    font.pixelSize: Theme.tileButtonFont
    font.bold: true
    readonly property var lines: server.shownLines
    text: lines.join("\n")
    Accessible.name: server.index < 0 ? qsTr("%1, the demo house").arg(lines.join(" ")) : qsTr("%1, home server").arg(lines.join(" "))

    onClicked: server.Press()

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: button.down ? Theme.surfacePressed : Theme.surfaceRaised
        border.width: 1
        border.color: button.down ? Theme.accent : Theme.outline
    }

    Column {
        x: button.leftPadding
        y: button.topPadding
        width: button.availableWidth
        height: button.availableHeight
        spacing: 2
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.iconFont
            font.pixelSize: 20
            // Bold as the button's font, as the controls' labels inherit it.
            font.bold: true
            text: button.server.index < 0 ? Icons.home : Icons.server
            color: Theme.accent
            // Four lines of name need all the room.
            visible: button.lines.length < 3
        }
        Text {
            width: parent.width
            height: parent.height - y
            text: button.text
            font: button.font
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 4
            elide: Text.ElideRight
            lineHeight: 0.95
        }
    }
}
