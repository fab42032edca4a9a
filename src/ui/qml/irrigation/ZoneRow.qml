import QtQuick
import QtQuick.Controls
import Dalvo

// One zone of the irrigation panel: the pick for a single-zone start, the
// zone's name and state, and its run time. It shows what its row says and
// reports taps to the panel.
Item {
    id: zone
    objectName: "zoneRow"

    required property IrrigationZoneRow row
    // The core panel the taps go to.
    required property IrrigationCaddy control

    // Taller when a larger font wraps the zone's name.
    implicitHeight: Math.max(72, details.implicitHeight + 2 * Theme.spacing)
    Accessible.role: Accessible.ListItem
    visible: row.shown
    Accessible.name: qsTr("%1, %2").arg(row.name).arg(row.statusText)

    AbstractButton {
        id: radio
        objectName: "zoneRadio"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: zone.row.radioVisible
        width: visible ? Theme.touchTarget : 0
        height: Theme.touchTarget
        checked: zone.row.radioChecked
        Accessible.role: Accessible.RadioButton
        Accessible.name: qsTr("Start only %1").arg(zone.row.name)
        onClicked: zone.control.selectZone(zone.row.zone)

        background: Rectangle {
            radius: width / 2
            color: radio.down ? Theme.outline : "transparent"
        }
        contentItem: Label {
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.iconFont
            font.pixelSize: 26
            text: radio.checked ? Icons.markOn : Icons.markOff
            color: radio.checked ? Theme.accent : Theme.textSecondary
        }
    }

    Column {
        id: details
        anchors.left: radio.right
        anchors.leftMargin: radio.visible ? Theme.spacingSmall : 0
        anchors.right: runTime.left
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacingSmall

        Label {
            objectName: "zoneName"
            width: parent.width
            text: zone.row.name
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.textPrimary
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        // The core's status colour fills the chip, so that its black (idle)
        // and dark green (running) both read on the dark canvas.
        Rectangle {
            objectName: "zoneStatusChip"
            width: status.implicitWidth + 2 * Theme.spacingMedium
            height: 24
            radius: height / 2
            color: zone.row.statusColor
            border.width: 1
            border.color: Theme.outline

            Label {
                id: status
                objectName: "zoneStatus"
                anchors.centerIn: parent
                text: zone.row.statusText
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.onColour
            }
        }
    }

    SpinBox {
        id: runTime
        objectName: "zoneRunTime"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        // Wide enough for every time a controller can report, ten digits.
        width: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
        height: Theme.touchTarget
        from: 0
        to: zone.row.runTimeMaximum
        value: zone.row.runTime
        editable: false
        Accessible.name: qsTr("Run time for %1").arg(zone.row.name)
        onValueModified: zone.control.setRunTime(zone.row.zone, value)

        background: Rectangle {
            radius: Theme.radius
            color: Theme.background
            border.width: 1
            border.color: Theme.outline
        }

        contentItem: Label {
            objectName: "runTimeText"
            text: runTime.value
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Theme.fontTitle
            font.bold: runTime.value > 0
            color: runTime.value > 0 ? Theme.textPrimary : Theme.textSecondary
        }

        down.indicator: Step {
            objectName: "runTimeDown"
            x: 0
            height: runTime.height
            glyph: Icons.minus
            pressed: runTime.down.pressed
            enabled: runTime.value > runTime.from
        }
        up.indicator: Step {
            objectName: "runTimeUp"
            x: runTime.width - width
            height: runTime.height
            glyph: Icons.add
            pressed: runTime.up.pressed
            enabled: runTime.value < runTime.to
        }
    }

    Rectangle {
        objectName: "zoneLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.outline
    }

    component Step: Rectangle {
        property string glyph
        property bool pressed

        width: Theme.touchTarget
        radius: Theme.radius
        color: pressed ? Theme.outline : "transparent"

        Label {
            anchors.centerIn: parent
            font.family: Theme.iconFont
            font.pixelSize: 22
            text: parent.glyph
            color: parent.enabled ? Theme.accent : Theme.textDisabled
        }
    }
}
