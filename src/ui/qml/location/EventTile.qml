import QtQuick
import QtQuick.Controls
import Dalvo

// A push tile that fires an event: released look R1, pressed look R2, and
// the event's name over up to four lines. A finger, a click, Space or Enter
// fires it when let go.
AbstractButton {
    id: tile
    objectName: "eventTile"

    required property EventControl control

    // A finger that slides off, or a scroll that takes over, fires nothing,
    // and the tile must not stay pressed.
    readonly property bool showsPressed: control.pressed && pressed

    // The name as one line, for screen readers.
    readonly property string spokenName: {
        let words = [];
        for (const line of control.shownLines)
            words.push(line);
        return words.join(" ");
    }

    implicitWidth: Theme.controlTileSize
    implicitHeight: Theme.controlTileSize
    focus: true
    // The location grid moves the keyboard between its tiles itself.
    focusPolicy: Qt.ClickFocus
    Accessible.role: Accessible.Button
    Accessible.name: spokenName

    Rectangle {
        objectName: "R1"
        anchors.fill: parent
        anchors.margins: 4
        visible: !tile.showsPressed
        radius: Theme.radius
        color: Theme.surface
        border.width: 1
        border.color: Theme.outline
    }

    Rectangle {
        objectName: "R2"
        anchors.fill: parent
        anchors.margins: 6
        visible: tile.showsPressed
        radius: Theme.radius
        color: Theme.accentPressed
        border.width: 2
        border.color: Theme.accent
    }

    Rectangle {
        id: badge
        x: 14
        y: 14
        width: 30
        height: 30
        radius: width / 2
        color: tile.showsPressed ? Theme.accent : Theme.background

        Label {
            anchors.centerIn: parent
            font.family: Theme.iconFont
            font.pixelSize: 20
            text: Icons.event
            color: tile.showsPressed ? Theme.textPrimary : Theme.accent
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.top: badge.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10

        Repeater {
            model: tile.control.shownLines
            delegate: Label {
                required property string modelData
                objectName: "eventLine"
                width: parent.width
                // The lines share the room; a long word wraps, then shrinks,
                // before it is cut.
                // (The column holds the lines and their repeater.)
                height: parent.height / Math.max(1, parent.children.length - 1)
                text: modelData
                font.pixelSize: Theme.fontSmall
                font.bold: true
                wrapMode: Text.Wrap
                fontSizeMode: Text.Fit
                minimumPixelSize: Theme.fontTiny
                elide: Text.ElideRight
                color: Theme.textPrimary
            }
        }
    }

    onPressed: control.press()
    onClicked: control.release()
}
