import QtQuick
import QtQuick.Controls
import Dalvo

// The screen of one location: its name, and a tile for each of its controls
// in the order the core lists them.
ScaledPage {
    id: screen
    objectName: "locationScreen"

    required property QtObject logic

    // Every control tile stands in a cell of this size.
    readonly property int cellSize: 130
    // The core's kinds of control and the faces that draw them.
    readonly property var faces: ({
            "switch": "SwitchTile.qml",
            "dimmer": "DimmerTile.qml",
            "openClose": "OpenCloseTile.qml",
            "garageDoor": "GarageDoorTile.qml",
            "event": "EventTile.qml"
        })
    // Taken once, after the build; a kind without a face shows nothing.
    property var controls: []
    // The irrigation panel stands after every tile, a whole row wide.
    property var panels: []
    property int depthWhenOpened

    ScreenHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: screen.logic.LocationName
        onBack: screen.hub.screens.close()
    }

    Flickable {
        id: scroller
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: grid.height + 2 * Theme.spacingLarge
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        // A Flow rather than a GridView: the irrigation panel, which comes
        // after every control, takes a whole row.
        Flow {
            id: grid
            objectName: "LocationGrid"

            readonly property int columns: Math.max(1, Math.floor((scroller.width - Theme.spacing) / screen.cellSize))

            x: (scroller.width - width) / 2
            y: Theme.spacingLarge
            width: columns * screen.cellSize

            Repeater {
                id: tiles
                model: screen.controls
                delegate: Loader {
                    required property var modelData

                    Component.onCompleted: setSource(screen.faces[modelData.controlKind], { control: modelData })
                }
            }

            Repeater {
                id: irrigation
                model: screen.panels
                delegate: IrrigationPanel {
                    required property var modelData
                    control: modelData
                    width: grid.width
                }
            }
        }
    }

    Column {
        objectName: "emptyState"
        anchors.centerIn: scroller
        width: Math.min(scroller.width - 2 * Theme.spacingLarge, 300)
        spacing: Theme.spacing
        visible: tiles.count === 0 && irrigation.count === 0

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

    // The core drops a closed screen and its controls at once, while the page
    // still slides out: from then on it shows still copies of them. Being
    // covered by another screen also deactivates the page, but keeps it open.
    StackView.onDeactivating: {
        if (hub.screens.depth >= depthWhenOpened)
            return;
        header.title = logic.LocationName;
        for (let i = 0; i < tiles.count; ++i) {
            const face = tiles.itemAt(i).item;
            const copy = {};
            for (const key in face.control) {
                if (typeof face.control[key] !== "function")
                    copy[key] = face.control[key];
            }
            face.control = copy;
        }
    }

    Component.onCompleted: {
        depthWhenOpened = hub.screens.depth;
        logic.build();
        controls = logic.DevicesList.filter(control => faces[control.controlKind] !== undefined);
        panels = logic.DevicesList.filter(control => control.controlKind === "irrigation");
    }
}
