import QtQuick
import QtQuick.Controls
import Dalvo

// The toggle of a tile: the state in words and a switch track. It shows the
// state it is given; a tap only reports itself.
AbstractButton {
    id: toggle
    objectName: "TG"

    // What the toggle says when on and when off.
    property string checkedText
    property string uncheckedText
    // Whether the knob breathes; a still "…" stays once it stops.
    property bool waiting: !enabled
    // The device's name, which screen readers say first.
    property string deviceName

    checkable: false
    // The location grid moves the keyboard between its tiles itself.
    focusPolicy: Qt.ClickFocus
    // The finger's target is taller than the pill it draws.
    implicitHeight: Theme.touchTarget
    topInset: (implicitHeight - 30) / 2
    bottomInset: topInset
    leftPadding: 10
    rightPadding: 4
    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked
    Accessible.name: enabled ? qsTr("%1, %2").arg(deviceName).arg(text) : qsTr("%1, waiting for the device").arg(deviceName)

    text: !enabled ? "…" : checked ? checkedText : uncheckedText

    background: Rectangle {
        radius: height / 2
        color: toggle.pressed ? Theme.outline : Theme.background
    }

    readonly property int trackWidth: 40

    contentItem: Item {
        Label {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: toggle.trackWidth + Theme.spacingSmall
            anchors.verticalCenter: parent.verticalCenter
            text: toggle.text
            elide: Text.ElideRight
            font.pixelSize: Theme.fontSmall
            font.bold: toggle.enabled
            color: !toggle.enabled ? Theme.textDisabled : toggle.checked ? Theme.textPrimary : Theme.textSecondary
        }

        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: toggle.trackWidth
            height: 22
            radius: height / 2
            color: toggle.enabled && toggle.checked ? Theme.accent : Theme.surfaceRaised
            border.width: 1
            border.color: toggle.enabled && toggle.checked ? Theme.accent : Theme.outline

            Behavior on color {
                ColorAnimation {
                    duration: 120
                }
            }

            Rectangle {
                // Centred while the state is unknown.
                x: !toggle.enabled ? (parent.width - width) / 2 : toggle.checked ? parent.width - width - 3 : 3
                anchors.verticalCenter: parent.verticalCenter
                width: toggle.pressed ? 18 : 16
                height: width
                radius: width / 2
                color: toggle.enabled ? Theme.textPrimary : Theme.textDisabled

                // Breathes while the device has not told its state.
                SequentialAnimation on opacity {
                    running: toggle.waiting
                    loops: Animation.Infinite
                    alwaysRunToEnd: true
                    NumberAnimation {
                        to: 0.35
                        duration: 700
                        easing.type: Easing.InOutSine
                    }
                    NumberAnimation {
                        to: 1
                        duration: 700
                        easing.type: Easing.InOutSine
                    }
                }

                Behavior on x {
                    NumberAnimation {
                        duration: 120
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }
    }
}
