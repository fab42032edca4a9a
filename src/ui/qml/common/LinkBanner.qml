import QtQuick
import Dalvo

// A slim bar under a screen's header while the link to the home server is
// down: what the screen shows may be out of date and a press sends nothing.
Rectangle {
    id: banner
    objectName: "linkBanner"

    required property bool linkDown

    visible: linkDown
    implicitHeight: visible ? notice.implicitHeight + 2 * Theme.spacingSmall : 0
    color: Theme.warning

    Accessible.role: Accessible.AlertMessage
    Accessible.name: notice.text

    Text {
        id: notice
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingLarge
        anchors.rightMargin: Theme.spacingLarge
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Not connected to the home server: trying again…")
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: Theme.background
    }
}
