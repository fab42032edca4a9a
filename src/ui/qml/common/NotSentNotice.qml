import QtQuick
import Dalvo

// Says for a while that a press's command was dropped: the link is down.
Rectangle {
    id: notice
    objectName: "notSentNotice"

    required property MainView hub

    visible: false
    width: Math.min(parent.width - 2 * Theme.spacingLarge, message.implicitWidth + 2 * Theme.spacingLarge)
    height: message.implicitHeight + 2 * Theme.spacingMedium
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: Theme.spacingLarge * 2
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

    function show() {
        visible = true;
        shown.restart();
    }

    Timer {
        id: shown
        interval: 4000
        onTriggered: notice.visible = false
    }

    Component.onCompleted: hub.commandNotSent.connect(show)
}
