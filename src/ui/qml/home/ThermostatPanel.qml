import QtQuick
import Dalvo

// The thermostat of a group: its name, temperature and mode colour; a tap
// opens the thermostat's screen.
ButtonBase {
    id: panel
    objectName: "ThermostatText"

    // The group tile it stands in.
    required property GroupTile card
    readonly property InternalGroupLocation tile: card.homeGroup

    width: Theme.tileButtonWidth
    height: card.tall ? 2 * Theme.locationButtonHeight + Theme.tileGap : Theme.locationButtonHeight
    Keys.onTabPressed: card.walked(true)
    Keys.onBacktabPressed: card.walked(false)
    padding: Theme.spacing
    onClicked: tile.OpenThermostatScreen()
    Accessible.name: qsTr("%1, thermostat, %2").arg(panel.tile.thermostatName || qsTr("Thermostat")).arg(panel.tile.temperatureText ? panel.tile.temperatureText + "\u00B0" : qsTr("no reading yet"))

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: panel.down ? Theme.surfacePressed : Theme.surfaceRaised
        border.width: 1
        border.color: Theme.outline
    }

    Column {
        x: panel.leftPadding
        y: panel.topPadding
        width: panel.availableWidth
        height: panel.availableHeight
        spacing: Theme.spacingSmall
        topPadding: Math.max(0, (panel.availableHeight - implicitHeight) / 2)
        Text {
            objectName: "TName"
            width: parent.width
            text: panel.tile.thermostatName || qsTr("Thermostat")
            font.pixelSize: Theme.tileButtonFont
            font.bold: true
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            objectName: "TempLine"
            width: parent.width
            text: panel.tile.temperatureText ? panel.tile.temperatureText + "\u00B0" : "--"
            font.pixelSize: panel.availableHeight > 120 ? Theme.fontDisplay : Theme.fontHeadline
            font.bold: true
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.fontBody
        }
        Rectangle {
            objectName: "TempMode"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 6
            radius: 3
            color: panel.tile.modeColour
        }
    }
}
