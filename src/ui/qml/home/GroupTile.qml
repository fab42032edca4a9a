import QtQuick
import QtQuick.Controls
import Dalvo

// The tile of one group: its title and its location buttons, and on a
// thermostat group the thermostat panel in front of them.
Rectangle {
    id: card
    objectName: "groupTile"

    required property GroupLocation tile
    required property MainView hub
    // The height the strip gives the tile; the card draws only what it fills.
    required property real layoutHeight
    readonly property real naturalHeight: body.y + body.height + Theme.tileFooterHeight + Theme.spacingMedium

    // Only the home group's tile has a thermostat panel.
    readonly property InternalGroupLocation homeGroup: tile instanceof InternalGroupLocation ? tile : null
    readonly property bool thermostat: homeGroup !== null && homeGroup.hasThermostat
    readonly property bool tall: tile.rowCount > 2

    // A panel with no button beside it still needs its own column.
    width: Math.max(tile.tileWidth, thermostat ? Theme.tileColumn + Theme.tileMargin : 0)
    radius: Theme.radius
    color: Theme.surface
    border.color: Theme.outline

    onLayoutHeightChanged: tile.LayOut(layoutHeight)
    Component.onCompleted: tile.LayOut(layoutHeight)

    TileTitle {
        id: title
        icon: card.thermostat ? Icons.thermostat : Icons.group
        text: card.tile.title
    }

    Row {
        id: body
        anchors.top: title.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.tileGap

        Loader {
            active: card.thermostat
            visible: active
            sourceComponent: ThermostatPanel {
                tile: card.homeGroup
                height: card.tall ? 2 * Theme.locationButtonHeight + Theme.tileGap : Theme.locationButtonHeight
            }
        }

        Grid {
            objectName: "LocationGrid"
            flow: Grid.TopToBottom
            rows: card.tile.rowCount
            spacing: Theme.tileGap

            Repeater {
                model: card.tile.locations
                delegate: LocationButton {
                    required property string modelData
                    text: modelData
                    baseColour: card.tile.buttonColour
                    onClicked: card.hub.openLocation(modelData)
                }
            }
        }
    }

    Label {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingMedium
        text: card.tile.locationCounter === 1 ? qsTr("1 location") : qsTr("%1 locations").arg(card.tile.locationCounter)
        font.pixelSize: Theme.fontSmall
        color: Theme.textSecondary
        elide: Text.ElideRight
    }
}
