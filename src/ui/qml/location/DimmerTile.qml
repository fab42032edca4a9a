import QtQuick
import QtQuick.Controls
import Dalvo

// A dimmer: its level beside the icon and a slider from 0 to 100.
ControlTile {
    id: tile
    objectName: "dimmerTile"

    required property DimmerSwitch control

    header: control.header
    icon: Icons.dimmer
    lit: control.enabled && Number(control.valueText) > 0
    waiting: !control.enabled
    stale: control.stale

    corner: Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        Label {
            objectName: "SCV"
            anchors.baseline: percent.baseline
            text: tile.control.valueText
            font.pixelSize: Theme.fontTitle
            font.bold: true
            color: tile.waiting ? Theme.textDisabled : tile.lit ? Theme.textPrimary : Theme.textSecondary
        }
        Label {
            id: percent
            text: "%"
            font.pixelSize: Theme.fontSmall
            color: tile.waiting ? Theme.textDisabled : Theme.textSecondary
        }
    }

    Slider {
        id: slider
        objectName: "SC"
        anchors.fill: parent
        focus: true
        // The location grid moves the keyboard between its tiles itself.
        focusPolicy: Qt.ClickFocus
        padding: 4
        from: 0
        to: 100
        value: tile.control.sliderValue
        enabled: tile.control.enabled
        Accessible.name: enabled ? qsTr("%1, dimmer, %2 percent").arg(tile.header).arg(tile.control.valueText) : qsTr("%1, dimmer, waiting for the device").arg(tile.header)
        onMoved: tile.control.moveSlider(value)
        // The slider also lets go when the screen behind it takes the finger
        // to scroll; only a finger that has left the glass sets the level.
        onPressedChanged: {
            if (pressed)
                tile.control.pressSlider();
            else if (finger.active)
                tile.control.cancelSlider();
            else
                tile.control.releaseSlider();
        }

        // Follows the finger without taking it from the slider or the scroller.
        PointHandler {
            id: finger
        }

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 6
            radius: height / 2
            color: Theme.background
            border.width: 1
            border.color: Theme.outline

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: parent.radius
                color: !slider.enabled ? Theme.textDisabled : tile.lit ? Theme.on : Theme.textSecondary
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.pressed ? 24 : 20
            height: width
            radius: width / 2
            color: slider.enabled ? Theme.textPrimary : Theme.textDisabled
            border.width: slider.pressed ? 3 : 0
            border.color: Theme.on
        }
    }
}
