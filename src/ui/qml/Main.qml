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

    StackView {
        id: screens
        objectName: "screenStack"
        anchors.fill: parent
        initialItem: HomeScreen {}
    }
}
