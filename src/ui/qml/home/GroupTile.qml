import QtQuick
import Dalvo

// The tile of one group: its title and its location buttons, and on a
// thermostat group the thermostat panel in front of them. Only the buttons
// in view are made, however many the group has.
Rectangle {
    id: card
    objectName: "groupTile"

    required property GroupLocation tile
    required property MainView hub
    // The part of the card the strip shows or keeps ready, in the card's
    // own coordinates.
    property real shownFrom: 0
    property real shownTo: width

    // Only the home group's tile has a thermostat panel.
    readonly property InternalGroupLocation homeGroup: tile instanceof InternalGroupLocation ? tile : null
    readonly property bool thermostat: homeGroup !== null && homeGroup.hasThermostat
    // A face whose row has gone loses its tile just before it goes.
    readonly property int rowCount: tile ? tile.rowCount : 2
    readonly property int buttonCount: tile ? tile.locationCounter : 0
    readonly property bool tall: rowCount > 2
    // The controls a Tab walks through: the panel, then the buttons.
    readonly property int focusCount: (thermostat ? 1 : 0) + buttonCount

    // A Tab or Shift+Tab on a control, for the screen's reading order.
    signal walked(bool forward)

    // Where a control of focusCount stands in the card, for the strip to
    // bring it into view.
    function placeOf(element: int): rect {
        const origin = body.mapToItem(card, 0, 0);
        if (thermostat && element === 0)
            return Qt.rect(origin.x, origin.y, Theme.tileButtonWidth, Theme.locationButtonHeight);
        const button = element - (thermostat ? 1 : 0);
        const column = Math.floor(button / rowCount);
        const row = button % rowCount;
        return Qt.rect(origin.x + buttons.x + column * grid.cellWidth, origin.y + row * grid.cellHeight, Theme.tileButtonWidth, Theme.locationButtonHeight);
    }

    // Focuses a control once placeOf's place is in view; false when none is made there.
    function focusOn(element: int, reason: int): bool {
        grid.forceLayout();
        const target = (thermostat && element === 0 ? panel.item : grid.itemAtIndex(element - (thermostat ? 1 : 0))) as ButtonBase;
        if (target)
            target.focusByKey(reason);
        return target !== null;
    }

    // Which control of focusCount the item is, or -1.
    function elementOf(item: Item): int {
        if (thermostat && item === panel.item)
            return 0;
        if (item && item.parent === grid.contentItem)
            return grid.indexAt(item.x + 1, item.y + 1) + (thermostat ? 1 : 0);
        return -1;
    }

    // A panel with no button beside it still needs its own column.
    width: Math.max(tile ? tile.tileWidth : 0, thermostat ? Theme.tileColumn + Theme.tileMargin : 0)
    radius: Theme.radius
    color: Theme.surface
    border.color: Theme.outline

    TileTitle {
        id: title
        icon: card.thermostat ? Icons.thermostat : Icons.group
        text: card.tile ? card.tile.title : ""
    }

    Row {
        id: body
        anchors.top: title.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.tileGap

        // By address, so that a house without a thermostat never reads the
        // panel's file.
        Loader {
            id: panel
            active: card.thermostat
            visible: active
            Component.onCompleted: setSource(Qt.resolvedUrl("ThermostatPanel.qml"), {
                    "card": card
                })
        }

        // The buttons' whole block; the view inside covers what is shown.
        Item {
            id: buttons
            objectName: "LocationGrid"

            readonly property int rows: Math.min(card.rowCount, card.buttonCount)
            readonly property int columns: rows > 0 ? Math.ceil(card.buttonCount / card.rowCount) : 0

            width: columns > 0 ? columns * Theme.tileColumn - Theme.tileGap : 0
            // A column that stops short of the tile's rows ends in a gap.
            height: rows > 0 ? rows * grid.cellHeight - (rows < card.rowCount ? 0 : Theme.tileGap) : 0

            GridView {
                id: grid

                readonly property real shownLeft: Math.max(0, Math.min(buttons.width, card.shownFrom - body.x - buttons.x))
                readonly property real shownRight: Math.max(shownLeft, Math.min(buttons.width, card.shownTo - body.x - buttons.x))

                // The view stands where it is shown and scrolls by as much,
                // so that each button stands where the block puts it.
                x: shownLeft
                width: shownRight - shownLeft
                height: buttons.rows * cellHeight
                onShownLeftChanged: contentX = shownLeft
                Component.onCompleted: contentX = shownLeft
                interactive: false
                currentIndex: -1
                flow: GridView.FlowTopToBottom
                cellWidth: Theme.tileColumn
                cellHeight: Theme.locationButtonHeight + Theme.tileGap
                // The count alone: a new tile with as many buttons keeps the faces.
                model: card.buttonCount
                delegate: LocationButton {
                    required property int index
                    text: card.tile ? card.tile.locationAt(index) : ""
                    baseColour: card.tile ? card.tile.buttonColour : Theme.accent
                    onClicked: card.hub.openLocation(text)
                    Keys.onTabPressed: card.walked(true)
                    Keys.onBacktabPressed: card.walked(false)
                }
            }
        }
    }

    Text {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingMedium
        text: card.buttonCount === 1 ? qsTr("1 location") : qsTr("%1 locations").arg(card.buttonCount)
        font.pixelSize: Theme.fontSmall
        color: Theme.textSecondary
        elide: Text.ElideRight
    }
}
