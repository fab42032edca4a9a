import QtQuick
import QtQuick.Controls
import Dalvo

// The first panel of the strip: one button per stored home server.
Rectangle {
    id: panel
    objectName: "LocationServersContainer"

    required property LocationServers servers
    readonly property int rows: servers ? servers.rowCount : 2
    readonly property real naturalHeight: grid.y + grid.height + hint.height + 2 * Theme.spacingMedium

    width: servers ? servers.panelWidth : Theme.setupTileWidth
    radius: Theme.radius
    color: Theme.surface
    border.color: Theme.outline

    TileTitle {
        id: title
        icon: Icons.server
        text: qsTr("Homes")
    }

    Grid {
        id: grid
        objectName: "LocationGrid"
        anchors.top: title.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        flow: Grid.TopToBottom
        rows: panel.rows
        spacing: Theme.tileGap

        Repeater {
            model: panel.servers ? panel.servers.buttons : []
            delegate: ServerButton {
                required property LocationServerButton modelData
                server: modelData
            }
        }
    }

    Label {
        id: hint
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingMedium
        text: qsTr("Tap a home to connect to it.")
        font.pixelSize: Theme.fontSmall
        color: Theme.textSecondary
        wrapMode: Text.WordWrap
    }
}
