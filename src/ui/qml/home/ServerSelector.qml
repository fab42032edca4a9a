import QtQuick
import Dalvo

// The first panel of the strip: one button per stored home server.
Rectangle {
    id: panel
    objectName: "LocationServersContainer"

    required property LocationServers servers
    readonly property int rows: servers ? servers.rowCount : 2
    readonly property real naturalHeight: grid.y + grid.height + hint.height + 2 * Theme.spacingMedium
    readonly property int buttonCount: buttons.count

    // A Tab or Shift+Tab on a button, for the screen's reading order.
    signal walked(bool forward)

    function buttonAt(index: int): Item {
        return buttons.itemAt(index);
    }

    // The place of a server button in the selector, or -1.
    function indexOf(item: Item): int {
        for (let index = 0; index < buttons.count; ++index) {
            if (buttons.itemAt(index) === item)
                return index;
        }
        return -1;
    }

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
            id: buttons
            model: panel.servers ? panel.servers.buttons : []
            delegate: ServerButton {
                required property LocationServerButton modelData
                server: modelData
                Keys.onTabPressed: panel.walked(true)
                Keys.onBacktabPressed: panel.walked(false)
            }
        }
    }

    Text {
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
