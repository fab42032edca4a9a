import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Dalvo

// The screen of one location: its name, and a tile for each of its controls
// in the order the core lists them.
ScaledPage {
    id: screen
    objectName: "locationScreen"

    required property LocationView logic

    // Every control tile stands in a cell of this size.
    readonly property int cellSize: Theme.controlTileSize
    readonly property IrrigationCaddy panel: logic.irrigationPanel as IrrigationCaddy

    // The face that draws a control of this kind; none for the irrigation
    // panel, which stands apart.
    function faceOf(kind: int): string {
        switch (kind) {
        case DeviceControl.Switch:
            return "SwitchTile.qml";
        case DeviceControl.Dimmer:
            return "DimmerTile.qml";
        case DeviceControl.OpenClose:
            return "OpenCloseTile.qml";
        case DeviceControl.GarageDoor:
            return "GarageDoorTile.qml";
        case DeviceControl.Event:
            return "EventTile.qml";
        case DeviceControl.Camera:
            return "CameraTile.qml";
        }
        return "";
    }

    ScreenHeader {
        id: header
        linkDown: screen.hub.linkDown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: screen.logic.LocationName
        onBack: screen.hub.screens.close()
    }

    // Where the window's chain enters and leaves the grid (after it, below);
    // each hands the keyboard on at once, in the direction it came.
    GridEdge {
        id: entry
        onEntered: forward => forward ? grid.enterForward() : grid.beforePanel()
    }

    // Tiles are made for the rows in view only, so a room of any size opens
    // at once; the irrigation panel, a whole row wide, follows the last row.
    GridView {
        id: grid
        objectName: "LocationGrid"

        readonly property int columns: Math.max(1, Math.floor((width - Theme.spacing) / screen.cellSize))
        // The tiles stand centred; the view counts its columns inside the
        // margins, so the right one is rounded down to keep them whole.
        readonly property real gutter: (width - columns * screen.cellSize) / 2

        // The keyboard goes through the tiles in reading order, the grid
        // scrolling to each, then through the panel's controls. Tiles come
        // and go as the grid scrolls, so they stay out of the window's own
        // chain: these move between them.
        function focusTile(index: int, reason: int) {
            positionViewAtIndex(index, GridView.Contain);
            currentIndex = index;
            const tile = itemAtIndex(index);
            if (!tile)
                return;
            tile.forceActiveFocus(reason);
            // Qt 6.4 gives a tile taking over from another inside the grid
            // "other" as the reason, and the ring would not show.
            grid.keyboardFocus(reason);
        }
        function keyboardFocus(reason: int) {
            const control = grid.Window.activeFocusItem;
            if (control instanceof T.Control)
                control.focusReason = reason;
        }
        // The next tile from this index on that can take the keyboard: one
        // waiting for its device's first status cannot; -1 when none can.
        function nextTile(from: int, forward: bool): int {
            for (let index = from; index >= 0 && index < count; index += forward ? 1 : -1) {
                if (screen.logic.tiles.takesInput(index))
                    return index;
            }
            return -1;
        }
        function enterForward() {
            const first = nextTile(0, true);
            if (first >= 0)
                focusTile(first, Qt.TabFocusReason);
            else
                afterTiles();
        }
        function afterTiles() {
            (screen.panel !== null ? entry : exit).passOn(true);
        }
        function beforePanel() {
            const last = nextTile(count - 1, false);
            if (last >= 0)
                focusTile(last, Qt.BacktabFocusReason);
            else
                entry.passOn(false);
        }
        function enterBackward() {
            if (screen.panel !== null)
                exit.passOn(false);
            else
                beforePanel();
        }
        // Tab or Backtab on a tile, or on the grid once the focused tile has
        // scrolled away.
        function step(forward: bool) {
            let tile = grid.Window.activeFocusItem;
            while (tile && tile.parent !== contentItem)
                tile = tile.parent;
            const from = tile && tile !== footerItem ? indexAt(tile.x, tile.y) : currentIndex;
            const next = nextTile(from + (forward ? 1 : -1), forward);
            if (next >= 0)
                focusTile(next, forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
            else if (forward)
                afterTiles();
            else
                entry.passOn(false);
        }

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        clip: true
        cellWidth: screen.cellSize
        cellHeight: screen.cellSize
        leftMargin: gutter
        rightMargin: Math.floor(gutter)
        topMargin: Theme.spacingLarge
        bottomMargin: Theme.spacingLarge
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}
        // The margins are taken when the view is made; later ones are moved to.
        onLeftMarginChanged: contentX = -leftMargin

        model: screen.logic.tiles
        delegate: Loader {
            required property DeviceControl control

            Component.onCompleted: setSource(screen.faceOf(control.controlKind), {
                    "control": control
                })
        }

        footer: Item {
            width: grid.columns * screen.cellSize
            height: panelFace.active ? panelFace.height : 0

            Loader {
                id: panelFace
                width: parent.width
                active: screen.panel !== null
                sourceComponent: IrrigationPanel {
                    control: screen.panel
                }
            }
        }

        Keys.onTabPressed: grid.step(true)
        Keys.onBacktabPressed: grid.step(false)
    }

    GridEdge {
        id: exit
        onEntered: forward => forward ? exit.passOn(true) : grid.enterBackward()
    }

    Column {
        objectName: "emptyState"
        anchors.centerIn: grid
        width: Math.min(grid.width - 2 * Theme.spacingLarge, 300)
        spacing: Theme.spacing
        visible: grid.count === 0 && screen.panel === null

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: width / 2
            color: Theme.surface

            Label {
                anchors.centerIn: parent
                font.family: Theme.iconFont
                font.pixelSize: 36
                text: Icons.home
                color: Theme.textSecondary
            }
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Nothing to control here")
            font.pixelSize: Theme.fontTitle
            font.bold: true
            color: Theme.textPrimary
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("This room has no lights, switches or other devices you can control from here.")
            font.pixelSize: Theme.fontBody
            color: Theme.textSecondary
        }
    }

    Component.onCompleted: logic.build()
    // The stack keeps the logic until its page is gone.
    Component.onDestruction: hub.screens.release(logic)
}
