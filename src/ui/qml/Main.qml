import QtQuick
import QtQuick.Controls
import "screens"

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 400
    height: 730
    visible: true
    title: qsTr("Dalvoa")

    required property QtObject hub

    StackView {
        id: screens
        objectName: "screenStack"
        anchors.fill: parent
        initialItem: HomeScreen {
            hub: window.hub
        }
    }
}
