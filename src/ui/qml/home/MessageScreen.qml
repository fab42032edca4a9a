import QtQuick
import QtQuick.Controls
import Dalvo

// A text handed to the screen, such as the privacy statement, and a way back.
ScaledPage {
    id: screen
    objectName: "messageScreen"

    required property MessageView logic

    // The stack keeps the logic until its page is gone.
    Component.onDestruction: hub.screens.release(logic)

    LinkBanner {
        id: linkBanner
        anchors.left: parent.left
        anchors.right: parent.right
        linkDown: screen.hub.linkDown
    }

    Flickable {
        id: page
        anchors.top: linkBanner.bottom
        anchors.bottom: closeButton.top
        anchors.bottomMargin: Theme.spacingLarge
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        contentHeight: card.height + 2 * Theme.spacingLarge
        interactive: contentHeight > height

        Rectangle {
            id: card
            y: Math.max(Theme.spacingLarge, (page.height - height) / 2)
            width: Math.min(page.width - 2 * Theme.spacingLarge, Theme.readableWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            height: messageLabel.y + messageLabel.height + Theme.spacingLarge * 1.5
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.outline

            Rectangle {
                id: badge
                anchors.horizontalCenter: parent.horizontalCenter
                y: Theme.spacingLarge * 1.5
                width: 56
                height: 56
                radius: 28
                color: Theme.surfaceRaised
                Label {
                    anchors.centerIn: parent
                    text: Icons.message
                    font.family: Theme.iconFont
                    font.pixelSize: 28
                    color: Theme.accent
                }
            }

            Label {
                id: messageLabel
                objectName: "Message"
                anchors.top: badge.bottom
                anchors.topMargin: Theme.spacingLarge
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.spacingLarge * 1.5
                anchors.rightMargin: Theme.spacingLarge * 1.5
                text: screen.logic.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontBody
                lineHeight: 1.25
                color: Theme.textPrimary
            }
        }

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    BackKeys {
        onBack: screen.hub.screens.close()
    }

    Button {
        id: closeButton
        objectName: "closeButton"
        Accessible.name: text
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingLarge * 1.5
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.spacingLarge, 320)
        height: 52
        text: qsTr("Close")
        font.pixelSize: Theme.fontLabel
        font.bold: true
        onClicked: screen.hub.screens.close()

        contentItem: Label {
            text: closeButton.text
            font: closeButton.font
            color: Theme.onColour
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Theme.radius
            color: closeButton.down ? Theme.accentPressed : Theme.accent
        }
    }
}
