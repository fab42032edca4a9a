import QtQuick
import QtQuick.Controls
import Dalvo

// A camera's newest snapshot in its 130 by 130 cell, a busy indicator until
// the first one; a tap opens the camera full screen.
ItemDelegate {
    id: tile
    objectName: "cameraTile"

    required property WebCamViewer control

    implicitWidth: Theme.controlTileSize
    implicitHeight: Theme.controlTileSize
    padding: 4
    focus: true
    // The location grid moves the keyboard between its tiles itself.
    focusPolicy: Qt.ClickFocus
    Accessible.name: qsTr("%1, open full screen").arg(control.name)

    background: Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: Theme.radius
        color: tile.pressed ? Theme.surfacePressed : Theme.surface
        border.width: tile.visualFocus ? 2 : 1
        border.color: tile.visualFocus ? Theme.accent : Theme.outline
    }

    contentItem: Item {
        clip: true

        CameraPicture {
            objectName: "WebCamImage"
            anchors.fill: parent
            anchors.margins: 2
            visible: tile.control.pictureShown
            reader: tile.control.videoProvider
            cameraWidth: tile.control.wecamScreenWidth
            cameraHeight: tile.control.wecamScreenHeight
        }

        BusyIndicator {
            objectName: "busyIndicator"
            anchors.centerIn: parent
            width: 48
            height: 48
            visible: !tile.control.pictureShown
            running: visible
        }

        Label {
            objectName: "ErrorLabel"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.spacingSmall
            visible: tile.control.errorShown
            text: tile.control.errorText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSmall
            color: Theme.danger
            style: Text.Outline
            styleColor: Theme.background
        }

        Label {
            objectName: "Header"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            padding: Theme.spacingSmall
            text: tile.control.name
            elide: Text.ElideRight
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.textPrimary
            background: Rectangle {
                color: Qt.rgba(0, 0, 0, 0.55)
            }
        }
    }

    onClicked: control.tap()
}
