import QtQuick
import QtQuick.Controls
import Dalvo

Page {
    id: home
    objectName: "homeScreen"

    required property QtObject hub

    Column {
        anchors.centerIn: parent
        spacing: 12

        Label {
            objectName: "Title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: home.hub.title
            font.pixelSize: 24
        }

        Repeater {
            model: home.hub.groups
            delegate: Label {
                required property var modelData
                anchors.horizontalCenter: parent.horizontalCenter
                text: modelData.name
            }
        }
    }
}
