import QtQuick
import QtQuick.Controls
import Dalvo

// The screen of one location: its name, and a tile for each of its controls
// in the order the core lists them.
ScaledPage {
    id: screen
    objectName: "locationScreen"

    required property LocationView logic

    // Every control tile stands in a cell of this size.
    readonly property int cellSize: Theme.controlTileSize
    // Taken once, after the build; a kind without a face shows nothing.
    property list<DeviceControl> controls
    // The irrigation panel stands after every tile, a whole row wide.
    property list<IrrigationCaddy> panels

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
                    required property DeviceControl modelData

                    Component.onCompleted: setSource(screen.faceOf(modelData.controlKind), {
                            "control": modelData
                        })
                }
            }

            Repeater {
                id: irrigation
                model: screen.panels
                delegate: IrrigationPanel {
                    required property IrrigationCaddy modelData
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

    Component.onCompleted: {
        logic.build();
        const all = logic.DevicesList;
        controls = all.filter(control => faceOf(control.controlKind) !== "");
        panels = all.filter(control => control.controlKind === DeviceControl.Irrigation);
    }
    // The stack keeps the logic until its page is gone.
    Component.onDestruction: hub.screens.release(logic)
}
