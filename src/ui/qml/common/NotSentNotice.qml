import QtQuick
import Dalvo

// Says for a while that a press's command was dropped: the link is down.
// The window makes it at the first such press and it shows at once; each
// later one shows it again.
Rectangle {
    id: notice
    objectName: "notSentNotice"

    required property MainView hub

    function show() {
        visible = true;
        shown.restart();
    }

    // The loader takes the notice's size; the notice takes the window's.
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

    Timer {
        id: shown
        interval: 4000
        onTriggered: notice.visible = false
    }

    Component.onCompleted: {
        hub.commandNotSent.connect(show);
        show();
    }
}
