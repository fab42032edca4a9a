import QtQuick
import QtQuick.Controls

Page {
    objectName: "homeScreen"

    Label {
        objectName: "Title"
        anchors.centerIn: parent
        text: "..."
        font.pixelSize: 24
    }
}
