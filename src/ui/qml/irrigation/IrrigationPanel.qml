import QtQuick
import QtQuick.Controls
import Dalvo

// The irrigation panel of a location: its zones with their state and run
// time, the choice between starting all zones or one, and Start and Stop.
// What it shows and what a tap does are the core panel's.
Item {
    id: panel
    objectName: "irrigationPanel"

    required property IrrigationCaddy control

    // Two columns of zones where a row would grow too long.
    readonly property int columns: width >= 900 ? 2 : 1

    // The location screen's tiles stand their cards this far inside their
    // cells; the panel's card lines up with them.
    readonly property int inset: 4

    implicitWidth: 360
    implicitHeight: card.height + 2 * inset

    Component.onCompleted: control.displayed()

    Rectangle {
        id: card
        x: panel.inset
        y: panel.inset
        width: parent.width - 2 * panel.inset
        height: content.height + 2 * Theme.spacingLarge
        radius: Theme.radius
        color: Theme.surface
        border.width: 1
        border.color: Theme.outline

        Column {
            id: content
            x: Theme.spacingLarge
            y: Theme.spacingLarge
            width: parent.width - 2 * Theme.spacingLarge
            spacing: Theme.spacingMedium

            // The header line, with the start mode beside it where there is room.
            Item {
                objectName: "headerLine"
                width: parent.width
                height: panel.columns > 1 ? startMode.height : title.height + Theme.spacingMedium + startMode.height

                Row {
                    id: title
                    width: panel.columns > 1 ? parent.width - startMode.width - Theme.spacingLarge : parent.width
                    height: 44
                    spacing: Theme.spacingMedium

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: width / 2
                        color: Qt.rgba(Theme.cool.r, Theme.cool.g, Theme.cool.b, 0.16)

                        Label {
                            anchors.centerIn: parent
                            font.family: Theme.iconFont
                            font.pixelSize: 24
                            text: Icons.valve
                            color: Theme.cool
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40 - parent.spacing

                        Label {
                            width: parent.width
                            text: qsTr("Irrigation")
                            font.pixelSize: Theme.fontTitle
                            font.bold: true
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Label {
                            width: parent.width
                            text: panel.control.allZonesMode ? qsTr("Start runs every zone for its run time") : qsTr("Start runs the zone you pick")
                            font.pixelSize: Theme.fontSmall
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.fontTiny
                            color: Theme.textSecondary
                            elide: Text.ElideRight
                        }
                    }
                }

                // The start mode: all zones with their run times, or the one picked.
                Rectangle {
                    id: startMode
                    x: panel.columns > 1 ? parent.width - width : 0
                    y: panel.columns > 1 ? 0 : title.height + Theme.spacingMedium
                    width: panel.columns > 1 ? 340 : parent.width
                    height: Theme.touchTarget + 6
                    radius: Theme.radius
                    color: Theme.background

                    Row {
                        anchors.fill: parent
                        anchors.margins: 3

                        Segment {
                            objectName: "AllRadioButton"
                            text: qsTr("All zones")
                            checked: panel.control.allZonesMode
                            onClicked: panel.control.chooseAllZones()
                        }
                        Segment {
                            objectName: "SingleRadioButton"
                            text: qsTr("One zone")
                            checked: !panel.control.allZonesMode
                            onClicked: panel.control.chooseSingleZone()
                        }
                    }
                }
            }

            // Column heads over the zones.
            Grid {
                width: parent.width
                columns: grid.columns
                columnSpacing: grid.columnSpacing

                Repeater {
                    model: grid.columns
                    delegate: Item {
                        width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                        height: zoneHead.height

                        Label {
                            id: zoneHead
                            text: qsTr("Zone")
                            font.pixelSize: Theme.fontSmall
                            font.bold: true
                            font.capitalization: Font.AllUppercase
                            font.letterSpacing: 1
                            color: Theme.textSecondary
                        }
                        Label {
                            anchors.right: parent.right
                            width: 120
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("Run time")
                            font: zoneHead.font
                            color: Theme.textSecondary
                        }
                    }
                }
            }

            Grid {
                id: grid
                width: parent.width
                opacity: panel.control.stale ? Theme.staleOpacity : 1
                columns: panel.columns
                columnSpacing: Theme.spacingLarge * 2

                Repeater {
                    model: panel.control.zones
                    delegate: ZoneRow {
                        required property IrrigationZoneRow modelData
                        width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                        row: modelData
                        control: panel.control
                    }
                }
            }

            Row {
                id: actions
                readonly property real buttonWidth: Math.min(220, (width - spacing) / 2)
                width: parent.width
                layoutDirection: Qt.RightToLeft
                spacing: Theme.spacingMedium

                PanelButton {
                    objectName: "StartButton"
                    width: actions.buttonWidth
                    text: qsTr("Start")
                    glyph: Icons.start
                    fill: Theme.green
                    fillPressed: Theme.greenPressed
                    onClicked: panel.control.pressStart()
                }
                PanelButton {
                    objectName: "OffButton"
                    width: actions.buttonWidth
                    text: qsTr("Stop all")
                    glyph: Icons.stop
                    fill: Theme.surfaceRaised
                    fillPressed: Theme.outline
                    ink: Theme.danger
                    outlined: true
                    onClicked: panel.control.pressOff()
                }
            }
        }
    }

    component Segment: AbstractButton {
        id: segment
        width: (parent.width) / 2
        height: parent.height
        checkable: false
        Accessible.role: Accessible.RadioButton
        Accessible.checked: checked
        Accessible.name: text

        background: Rectangle {
            radius: Theme.radius - 3
            color: segment.checked ? Theme.accent : segment.down ? Theme.surfaceRaised : "transparent"
        }
        contentItem: Label {
            text: segment.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Theme.fontBody
            font.bold: segment.checked
            color: segment.checked ? Theme.onColour : Theme.textSecondary
        }
    }

    component PanelButton: AbstractButton {
        id: action
        property string glyph
        property color fill
        property color fillPressed
        property color ink: Theme.onColour
        property bool outlined: false

        height: 48
        scale: down ? 0.96 : 1
        Behavior on scale {
            NumberAnimation {
                duration: 80
            }
        }
        Accessible.role: Accessible.Button
        Accessible.name: text

        background: Rectangle {
            radius: Theme.radius
            color: action.down ? action.fillPressed : action.fill
            border.width: action.outlined ? 1 : 0
            border.color: Theme.outline
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: Theme.spacing

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.iconFont
                    font.pixelSize: 22
                    text: action.glyph
                    color: action.ink
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: action.text
                    font.pixelSize: Theme.fontButton
                    font.bold: true
                    color: action.ink
                }
            }
        }
    }
}
