import QtQuick
import Dalvo

// The last tile of the strip: opens the setup screen.
ButtonBase {
    id: tile
    objectName: "Setup"

    width: Theme.setupTileWidth
    text: qsTr("Setup")
    Accessible.name: qsTr("Setup: add or change your home servers")
    padding: Theme.spacingMedium
    readonly property real naturalHeight: content.implicitHeight + topPadding + bottomPadding + 2 * Theme.spacingLarge

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: tile.down ? Theme.surfacePressed : Theme.surface
        border.color: Theme.outline
    }

    Column {
        id: content
        x: tile.leftPadding
        y: tile.topPadding
        width: tile.availableWidth
        height: tile.availableHeight
        spacing: Theme.spacing
        topPadding: Math.max(0, (tile.availableHeight - implicitHeight) / 2)
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: tile.down ? Theme.accentPressed : Theme.accent
            Text {
                anchors.centerIn: parent
                font.family: Theme.iconFont
                font.pixelSize: 34
                text: Icons.settings
                color: Theme.onColour
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Setup")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Add or change your home servers")
            font.pixelSize: Theme.fontSmall
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
    }
}
