import QtQuick
import QtQuick.Controls
import Dalvo

// One camera's live stream filling the screen, the back label over it and
// the four pan buttons at the sides. A tap on the picture goes back too.
ScaledPage {
    id: screen
    objectName: "fullVideoScreen"

    required property FullVideoView logic

    background: Rectangle {
        color: "black"
    }

    // Every size, the first included, starts the stream over. The logic may
    // be gone already while the page is torn down.
    function sizeChanged() {
        if (logic)
            logic.resized(width, height);
    }
    onWidthChanged: sizeChanged()
    onHeightChanged: sizeChanged()

    MouseArea {
        id: viewerScreen
        objectName: "ViewerScreen"
        anchors.fill: parent
        onClicked: screen.logic.goBack()

        CameraPicture {
            objectName: "picture"
            anchors.fill: parent
            reader: screen.logic.videoProvider
            cameraWidth: screen.logic.wecamScreenWidth
            cameraHeight: screen.logic.wecamScreenHeight
        }
    }

    LinkBanner {
        id: linkBanner
        anchors.left: parent.left
        anchors.right: parent.right
        linkDown: screen.hub.linkDown
    }

    ItemDelegate {
        id: backLable
        objectName: "backLable"
        anchors.left: parent.left
        anchors.top: linkBanner.bottom
        anchors.margins: Theme.spacing
        height: 48
        leftPadding: Theme.spacingLarge
        rightPadding: Theme.spacingLarge
        Accessible.name: qsTr("Back")
        contentItem: Row {
            spacing: Theme.spacing
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFont
                font.pixelSize: 24
                text: Icons.back
                color: Theme.textPrimary
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Back")
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontBody
                color: Theme.textPrimary
            }
        }
        background: Rectangle {
            radius: height / 2
            color: backLable.pressed ? Theme.surfacePressed : Qt.rgba(0, 0, 0, 0.5)
            border.width: backLable.visualFocus ? 2 : 0
            border.color: Theme.accent
        }
        onPressed: screen.logic.goBack()
    }

    Column {
        id: leftControlBlock
        objectName: "leftControlBlock"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
        spacing: Theme.spacingLarge
        visible: screen.logic.panControlsShown

        PanButton {
            objectName: "UP"
            view: screen.logic
            direction: FullVideoView.Up
            glyph: Icons.panUp
            name: qsTr("Pan up")
        }
        PanButton {
            objectName: "Down"
            view: screen.logic
            direction: FullVideoView.Down
            glyph: Icons.panDown
            name: qsTr("Pan down")
        }
    }

    Row {
        id: rightControlBlock
        objectName: "rightControlBlock"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
        spacing: Theme.spacingLarge
        visible: screen.logic.panControlsShown

        PanButton {
            objectName: "Left"
            view: screen.logic
            direction: FullVideoView.Left
            glyph: Icons.panLeft
            name: qsTr("Pan left")
        }
        PanButton {
            objectName: "Right"
            view: screen.logic
            direction: FullVideoView.Right
            glyph: Icons.panRight
            name: qsTr("Pan right")
        }
    }

    BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        width: screen.logic.busyEnlarged ? 300 : 96
        height: width
        visible: screen.logic.busyShown
        running: visible
    }

    Label {
        objectName: "ErrorLabel"
        anchors.centerIn: parent
        width: Math.min(200, parent.width - 2 * Theme.spacingLarge)
        height: 200
        visible: screen.logic.errorShown
        text: screen.logic.errorText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.danger
    }

    Keys.onBackPressed: screen.hub.screens.close()
    Keys.onEscapePressed: screen.hub.screens.close()

    Component.onCompleted: {
        forceActiveFocus();
        sizeChanged();
    }
    // The stack keeps the logic until its page is gone.
    Component.onDestruction: hub.screens.release(logic)
}
