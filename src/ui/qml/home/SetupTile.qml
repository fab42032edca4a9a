import QtQuick
import QtQuick.Templates as T
import Dalvo

// The last tile of the strip: opens the setup screen.
ButtonBase {
    id: tile
    objectName: "Setup"

    width: Theme.setupTileWidth
    text: qsTr("Setup")
    Accessible.name: qsTr("Setup: add or change your home servers")
    padding: Theme.spacingMedium
    readonly property real naturalHeight: implicitContentHeight + topPadding + bottomPadding + 2 * Theme.spacingLarge

    contentItem: Column {
        spacing: Theme.spacing
        topPadding: Math.max(0, (tile.availableHeight - implicitHeight) / 2)
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: tile.down ? Theme.accentPressed : Theme.accent
            T.Label {
                anchors.centerIn: parent
                font.family: Theme.iconFont
                font.pixelSize: 34
                text: Icons.settings
                color: Theme.onColour
            }
        }
        T.Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Setup")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        T.Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Add or change your home servers")
            font.pixelSize: Theme.fontSmall
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
    }

    background: Rectangle {
        radius: Theme.radius
        color: tile.down ? Theme.surfacePressed : Theme.surface
        border.color: Theme.outline
    }
}
