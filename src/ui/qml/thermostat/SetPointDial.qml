import QtQuick
import QtQuick.Controls
import Dalvo

// The set-point spinner: whole degrees from 0 to `maximum` on a strip that
// turns sideways, the entry in the middle being the set point. It stands
// where it is told; only a finger's turn or tap reports a pick. Disabled,
// it shows no value at all: there is none yet to show.
Item {
    id: dial

    Accessible.role: Accessible.SpinBox
    Accessible.name: enabled ? qsTr("Set point, %1 degrees").arg(dial.position) : qsTr("Set point, unavailable until the thermostat reports")

    property int position
    property int maximum
    property color tint: Theme.accent
    // The colour under the strip, into which its ends fade.
    property color fade: Theme.surface
    signal picked(int position)

    // Wide enough for the set point in the middle at any text size.
    readonly property int entryWidth: Math.round(64 * Theme.fontScale)

    ListView {
        id: strip
        objectName: "SetPoint"
        anchors.fill: parent
        visible: dial.enabled
        orientation: ListView.Horizontal
        clip: true
        model: dial.maximum + 1
        currentIndex: dial.position
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - dial.entryWidth) / 2
        preferredHighlightEnd: (width + dial.entryWidth) / 2
        highlightMoveDuration: 0
        highlightMoveVelocity: -1
        snapMode: ListView.SnapToItem
        boundsBehavior: Flickable.StopAtBounds

        // Movement signals come from fingers only, never from `position`.
        onMovementEnded: dial.picked(currentIndex)

        highlight: Rectangle {
            radius: Theme.radius
            color: Qt.rgba(dial.tint.r, dial.tint.g, dial.tint.b, 0.18)
            border.width: 2
            border.color: dial.tint
        }

        delegate: AbstractButton {
            id: entry
            objectName: "SetPointEntry"

            required property int index
            readonly property bool current: ListView.isCurrentItem

            width: dial.entryWidth
            height: strip.height
            text: index
            Accessible.name: qsTr("%1 degrees").arg(index)
            onClicked: dial.picked(index)

            contentItem: Label {
                text: entry.text + (entry.current ? "\u00B0" : "")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                leftPadding: entry.current ? 8 : 0
                font.pixelSize: Theme.fontSize(entry.current ? 30 : 20)
                font.bold: entry.current
                color: entry.current || entry.down ? Theme.textPrimary : Theme.textSecondary
            }
            background: Item {}
        }
    }

    Label {
        objectName: "SetPointWaiting"
        anchors.fill: parent
        visible: !dial.enabled
        text: "\u2014"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.fontHeadline
        color: Theme.textDisabled
        Accessible.ignored: true
    }

    Fade {
        anchors.left: parent.left
        from: dial.fade
        to: Qt.rgba(dial.fade.r, dial.fade.g, dial.fade.b, 0)
    }
    Fade {
        anchors.right: parent.right
        from: Qt.rgba(dial.fade.r, dial.fade.g, dial.fade.b, 0)
        to: dial.fade
    }

    // The strip's ends fade out; taps pass through to the entries below.
    component Fade: Rectangle {
        id: edge
        property color from
        property color to
        width: Math.min(96, parent.width / 4)
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: edge.from
            }
            GradientStop {
                position: 1
                color: edge.to
            }
        }
    }
}
