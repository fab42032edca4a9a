import QtQuick
import Dalvo

// Says for a while that a press's command was dropped: the link is down.
// Made at the first such press, not with the window: its text is of a size
// the first frame has no other use for, and each size costs a font.
Loader {
    id: slot

    required property MainView hub

    active: false
    visible: false
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: Theme.spacingLarge * 2

    // The loader takes the notice's size; the notice takes the window's.
    sourceComponent: Rectangle {
        objectName: "notSentNotice"

        width: Math.min(parent.parent.width - 2 * Theme.spacingLarge, message.implicitWidth + 2 * Theme.spacingLarge)
        height: message.implicitHeight + 2 * Theme.spacingMedium
        radius: Theme.radiusSmall
        color: Theme.surfaceRaised
        border.color: Theme.warning

        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text

        Text {
            id: message
            anchors.fill: parent
            anchors.margins: Theme.spacingMedium
            anchors.leftMargin: Theme.spacingLarge
            anchors.rightMargin: Theme.spacingLarge
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            text: qsTr("Not connected: the command was not sent")
            font.pixelSize: Theme.fontBody
            color: Theme.textPrimary
        }
    }

    function show() {
        active = true;
        visible = true;
        shown.restart();
    }

    Timer {
        id: shown
        interval: 4000
        onTriggered: slot.visible = false
    }

    Component.onCompleted: hub.commandNotSent.connect(show)
}
