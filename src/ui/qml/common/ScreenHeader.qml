import QtQuick
import QtQuick.Controls
import Dalvo

// The top bar of a screen: a back control and the screen's title.
Rectangle {
    id: header

    property string title
    signal back

    implicitHeight: 56
    color: Theme.surface

    BackKeys {
        onBack: header.back()
    }

    ItemDelegate {
        id: backLabel
        objectName: "backLabel"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        leftPadding: Theme.spacingLarge
        rightPadding: Theme.spacingLarge
        text: qsTr("Back")
        // Delegates take no keyboard of their own; this one is a button.
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        contentItem: Row {
            spacing: Theme.spacing
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFont
                font.pixelSize: 24
                text: Icons.back
                color: Theme.accent
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: backLabel.text
                font.pixelSize: Theme.fontBody
                color: Theme.accent
            }
        }
        background: Rectangle {
            color: backLabel.pressed ? Theme.surfaceRaised : "transparent"
        }
        onClicked: header.back()
    }

    Label {
        objectName: "screenTitle"
        anchors.left: backLabel.right
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingLarge
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        rightPadding: backLabel.width
        text: header.title
        elide: Text.ElideRight
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.textPrimary
    }
}
