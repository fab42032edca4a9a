import QtQuick
import QtQuick.Controls
import Dalvo

// The top bar of a screen: a back control and the screen's title, and below
// them the notice of a link that is down.
Rectangle {
    id: header

    property string title
    required property bool linkDown
    signal back

    implicitHeight: bar.height + banner.height
    color: Theme.surface

    BackKeys {
        onBack: header.back()
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
    }

    LinkBanner {
        id: banner
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        linkDown: header.linkDown
    }

    ItemDelegate {
        id: backLabel
        objectName: "backLabel"
        anchors.left: parent.left
        anchors.verticalCenter: bar.verticalCenter
        height: bar.height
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
        anchors.verticalCenter: bar.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        rightPadding: backLabel.width
        text: header.title
        // A long title shrinks a little before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.fontBody
        elide: Text.ElideRight
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.textPrimary
    }
}
