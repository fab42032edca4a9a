import QtQuick
import QtQuick.Controls
import Dalvo

// The face of the three thermostat screens: the thermostat's name and
// reading, its mode, fan, set point and hold. Which choices it has, which is
// current and what is shown all come from the logic.
ScaledPage {
    id: screen
    objectName: "thermostatScreen"

    required property ThermostatLogic logic

    // The core keeps the first height it is told.
    Component.onCompleted: logic.layOut(height / contentScale)
    // The stack keeps the logic until its page is gone.
    Component.onDestruction: hub.screens.release(logic)

    // The current mode's colour; none before the thermostat has told it.
    readonly property color modeTint: logic.selectedMode === ThermostatLogic.Cool ? Theme.cool : logic.selectedMode === ThermostatLogic.Heat ? Theme.heat : logic.selectedMode === ThermostatLogic.Off ? Theme.off : Theme.textSecondary

    readonly property bool tall: logic.tallLayout
    // Side by side: the reading on the left, the choices on the right.
    readonly property bool wide: scroller.width >= 720
    readonly property int margin: wide ? 24 : Theme.spacingLarge
    readonly property int sectionGap: Theme.spacingLarge
    // Side by side, both halves are as tall as the choices, or a little more.
    readonly property real sideHeight: Math.max(choices.height, 360)
    // The room in view; a short landscape window keeps the reading card in it
    // while the choices beside it scroll.
    readonly property real viewHeight: scroller.height - 2 * margin
    // Rows H2 and H3 double in the tall layout; a short window takes the
    // compact rows.
    readonly property int choiceHeight: (wide && scroller.height >= 480 ? 64 : 52) * (tall ? 2 : 1)

    ScreenHeader {
        id: header
        linkDown: screen.hub.linkDown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: qsTr("Thermostat")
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
        contentHeight: body.height + 2 * screen.margin
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Item {
            id: body
            x: screen.margin
            // Side by side, the two halves stand in the middle of the height.
            y: screen.wide ? Math.max(screen.margin, (scroller.height - height) / 2) : screen.margin
            width: scroller.width - 2 * screen.margin
            height: screen.wide ? screen.sideHeight : reading.height + screen.sectionGap + choices.height

            // H1: the thermostat and its reading.
            Rectangle {
                id: reading
                objectName: "ReadingRow"
                width: screen.wide ? Math.round(body.width * 0.42) : body.width
                height: screen.wide ? Math.min(screen.sideHeight, Math.max(screen.viewHeight, readingLayout.height + 2 * Theme.spacingLarge)) : Math.max(screen.tall ? 176 : 112, readingLayout.height + 2 * Theme.spacingLarge)
                radius: Theme.radius
                color: Theme.surface
                border.width: 1
                border.color: Theme.outline

                Grid {
                    id: readingLayout
                    // Also where a larger font leaves the name too little room beside the reading.
                    readonly property bool stacked: screen.wide || screen.tall || numberAtFullSize.advanceWidth > width * 0.4
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spacingLarge
                    columns: stacked ? 1 : 2
                    columnSpacing: Theme.spacingLarge
                    rowSpacing: Theme.spacing
                    horizontalItemAlignment: stacked ? Grid.AlignHCenter : Grid.AlignLeft
                    verticalItemAlignment: Grid.AlignVCenter

                    Row {
                        spacing: Theme.spacingMedium
                        width: readingLayout.stacked ? readingLayout.width : readingLayout.width - temperature.width - readingLayout.columnSpacing

                        Rectangle {
                            id: badge
                            visible: !readingLayout.stacked
                            width: 48
                            height: 48
                            radius: width / 2
                            anchors.verticalCenter: parent.verticalCenter
                            color: Qt.rgba(screen.modeTint.r, screen.modeTint.g, screen.modeTint.b, 0.18)

                            Label {
                                anchors.centerIn: parent
                                font.family: Theme.iconFont
                                font.pixelSize: 28
                                text: Icons.thermostat
                                color: screen.modeTint
                            }
                        }

                        Column {
                            width: parent.width - (badge.visible ? badge.width + parent.spacing : 0)
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2

                            Label {
                                objectName: "TLocation"
                                width: parent.width
                                text: screen.logic.name
                                horizontalAlignment: readingLayout.stacked ? Text.AlignHCenter : Text.AlignLeft
                                font.pixelSize: readingLayout.stacked ? Theme.fontHeadline : Theme.fontReading
                                font.bold: true
                                color: Theme.textPrimary
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Label {
                                width: parent.width
                                text: screen.logic.currentTemperature ? qsTr("Indoor temperature") : qsTr("Waiting for the thermostat…")
                                horizontalAlignment: readingLayout.stacked ? Text.AlignHCenter : Text.AlignLeft
                                font.pixelSize: Theme.fontBody
                                color: Theme.textSecondary
                                wrapMode: Text.WordWrap
                                elide: Text.ElideRight
                            }
                        }
                    }

                    Row {
                        id: temperature
                        objectName: "TemperatureRow"
                        // A large system font or a narrow card shrinks the reading
                        // until it fits the card.
                        readonly property real fit: readingLayout.stacked ? Math.min(1, (readingLayout.width - spacing) / (numberAtFullSize.advanceWidth + glyphAtFullSize.advanceWidth)) : 1
                        spacing: Theme.spacingSmall
                        opacity: screen.logic.stale ? Theme.staleOpacity : 1

                        TextMetrics {
                            id: numberAtFullSize
                            font.pixelSize: Theme.fontSize(screen.wide ? 112 : screen.tall ? 80 : 56)
                            font.weight: Font.Light
                            text: number.text
                        }
                        TextMetrics {
                            id: glyphAtFullSize
                            font.family: Theme.iconFont
                            font.pixelSize: numberAtFullSize.font.pixelSize * 0.5
                            text: glyph.text
                        }
                        Label {
                            id: glyph
                            visible: readingLayout.stacked
                            anchors.verticalCenter: parent.verticalCenter
                            font.family: Theme.iconFont
                            font.pixelSize: Math.floor(glyphAtFullSize.font.pixelSize * temperature.fit)
                            text: Icons.thermostat
                            color: screen.modeTint
                        }
                        Label {
                            id: number
                            objectName: "CurrentTemperature"
                            text: screen.logic.currentTemperature ? screen.logic.currentTemperature + "\u00B0" : "--"
                            font.pixelSize: Math.floor(numberAtFullSize.font.pixelSize * temperature.fit)
                            font.weight: Font.Light
                            color: screen.logic.currentTemperature ? Theme.textPrimary : Theme.textDisabled
                        }
                    }
                }
            }

            Column {
                id: choices
                opacity: screen.logic.stale ? Theme.staleOpacity : 1
                x: screen.wide ? reading.width + screen.margin : 0
                y: screen.wide ? (screen.sideHeight - height) / 2 : reading.height + screen.sectionGap
                width: body.width - x
                spacing: screen.sectionGap

                // H2: the modes this thermostat has.
                Section {
                    title: qsTr("Mode")

                    Row {
                        id: modes
                        objectName: "ModeRow"
                        readonly property int count: 1 + (screen.logic.hasModeCool ? 1 : 0) + (screen.logic.hasModeHeat ? 1 : 0)
                        readonly property real buttonWidth: (width - (count - 1) * spacing) / count
                        width: parent.width
                        spacing: Theme.spacing

                        ThermostatChoice {
                            objectName: "ModeOff"
                            width: modes.buttonWidth
                            tall: screen.tall
                            height: screen.choiceHeight
                            text: qsTr("Off")
                            glyph: Icons.power
                            tint: Theme.off
                            checked: screen.logic.selectedMode === ThermostatLogic.Off
                            onClicked: screen.logic.pressModeOff()
                        }
                        ThermostatChoice {
                            objectName: "ModeCool"
                            visible: screen.logic.hasModeCool
                            width: modes.buttonWidth
                            tall: screen.tall
                            height: screen.choiceHeight
                            text: qsTr("Cool")
                            glyph: Icons.cool
                            tint: Theme.cool
                            checked: screen.logic.selectedMode === ThermostatLogic.Cool
                            onClicked: screen.logic.pressModeCool()
                        }
                        ThermostatChoice {
                            objectName: "ModeHeat"
                            visible: screen.logic.hasModeHeat
                            width: modes.buttonWidth
                            tall: screen.tall
                            height: screen.choiceHeight
                            text: qsTr("Heat")
                            glyph: Icons.heat
                            tint: Theme.heat
                            checked: screen.logic.selectedMode === ThermostatLogic.Heat
                            onClicked: screen.logic.pressModeHeat()
                        }
                    }
                }

                // H3: the fan.
                Section {
                    title: qsTr("Fan")

                    Row {
                        id: fan
                        objectName: "FanRow"
                        readonly property real buttonWidth: (width - spacing) / 2
                        width: parent.width
                        spacing: Theme.spacing

                        ThermostatChoice {
                            objectName: "FanOn"
                            width: fan.buttonWidth
                            tall: screen.tall
                            height: screen.choiceHeight
                            text: qsTr("On")
                            glyph: Icons.fan
                            checked: screen.logic.selectedFan === ThermostatLogic.On
                            onClicked: screen.logic.pressFanOn()
                        }
                        ThermostatChoice {
                            objectName: "FanAuto"
                            width: fan.buttonWidth
                            tall: screen.tall
                            height: screen.choiceHeight
                            text: qsTr("Auto")
                            glyph: Icons.auto
                            checked: screen.logic.selectedFan === ThermostatLogic.Auto
                            onClicked: screen.logic.pressFanAuto()
                        }
                    }
                }

                // H4: the set point, hidden in mode Off.
                Section {
                    objectName: "SetPointBox"
                    visible: screen.logic.setPointVisible
                    title: qsTr("Set point")

                    Rectangle {
                        width: parent.width
                        height: screen.wide ? 92 : 76
                        radius: Theme.radius
                        color: Theme.surface
                        border.width: 1
                        border.color: Theme.outline

                        SetPointDial {
                            anchors.fill: parent
                            anchors.margins: 6
                            enabled: screen.logic.setPointEnabled
                            position: screen.logic.setPoint
                            maximum: screen.logic.setPointMaximum
                            tint: screen.modeTint
                            fade: parent.color
                            onPicked: position => screen.logic.pickSetPoint(position)
                        }
                    }
                }

                Item {
                    objectName: "HoldRow"
                    visible: screen.logic.holdVisible || screen.logic.holdChecked
                    width: parent.width
                    height: 52

                    Column {
                        anchors.left: parent.left
                        anchors.right: holdControls.left
                        anchors.rightMargin: Theme.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Label {
                            width: parent.width
                            text: qsTr("Hold")
                            font.pixelSize: Theme.fontButton
                            font.bold: true
                            color: hold.enabled || holdLabel.visible ? Theme.textPrimary : Theme.textDisabled
                            elide: Text.ElideRight
                        }
                        Label {
                            width: parent.width
                            text: holdLabel.visible ? qsTr("Keeps this set point. Tap to end.") : qsTr("Keep this set point")
                            font.pixelSize: Theme.fontSmall
                            color: Theme.textSecondary
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }

                    Item {
                        id: holdControls
                        anchors.right: parent.right
                        width: 148
                        height: parent.height

                        ThermostatChoice {
                            id: hold
                            objectName: "Hold"
                            anchors.fill: parent
                            visible: screen.logic.holdVisible
                            enabled: screen.logic.holdEnabled
                            text: qsTr("Hold")
                            glyph: Icons.holdOff
                            onClicked: screen.logic.pressHold()
                        }
                        ThermostatChoice {
                            id: holdLabel
                            objectName: "HoldLabel"
                            anchors.fill: parent
                            visible: screen.logic.holdChecked
                            checked: true
                            text: qsTr("On hold")
                            glyph: Icons.hold
                            onClicked: screen.logic.pressHoldLabel()
                        }
                    }
                }
            }
        }
    }

    // A titled group of the choices column.
    component Section: Column {
        property string title
        width: parent.width
        spacing: 6

        Label {
            text: parent.title
            font.pixelSize: Theme.fontSmall
            font.bold: true
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 1
            color: Theme.textSecondary
        }
    }
}
