import QtQuick
import QtQuick.Controls
import Dalvo

// The in-memory log, shown as it stands when asked. It keeps its own size:
// long log lines need every pixel.
ScaledPage {
    id: screen
    objectName: "logScreen"

    required property DebugLogView logic

    takesScale: false

    // The stack keeps the logic until its page is gone.
    Component.onDestruction: hub.screens.release(logic)

    ScreenHeader {
        id: header
        linkDown: screen.hub.linkDown
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Log")
        onBack: screen.hub.screens.close()
    }

    // Set by Copy until the log is shown again.
    property bool copied: false

    LogActionButton {
        id: showLog
        objectName: "showLogButton"
        anchors.top: header.bottom
        anchors.topMargin: Theme.spacingMedium
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingLarge
        glyph: Icons.refresh
        text: qsTr("Show log")
        onClicked: {
            screen.copied = false
            screen.logic.showLog()
        }
    }

    LogActionButton {
        id: copyLog
        objectName: "copyLogButton"
        anchors.left: showLog.right
        anchors.leftMargin: Theme.spacing
        anchors.verticalCenter: showLog.verticalCenter
        glyph: Icons.copy
        text: qsTr("Copy")
        onClicked: {
            Clipboard.setText(screen.logic.copyText())
            screen.copied = true
        }
    }

    // Beside the buttons, or under them where larger text leaves too little
    // room there to read it.
    readonly property real besideButtons: copyLog.x + copyLog.width + Theme.spacingMedium
    readonly property bool noticeBelow: width - besideButtons - Theme.spacingLarge < Theme.fontSize(180)

    Label {
        id: noticeLabel
        x: screen.noticeBelow ? Theme.spacingLarge : screen.besideButtons
        y: screen.noticeBelow ? showLog.y + showLog.height + Theme.spacing : showLog.y + (showLog.height - height) / 2
        width: screen.width - x - Theme.spacingLarge
        objectName: "cutNotice"
        readonly property string notice: screen.logic ? screen.logic.cutNotice : ""
        text: screen.copied ? qsTr("Copied, with the version and the start time on top.")
            : notice !== "" ? notice : qsTr("The log as it stands when you tap.")
        font.pixelSize: Theme.fontSmall
        color: notice !== "" ? Theme.on : Theme.textSecondary
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Rectangle {
        id: frame
        anchors.top: screen.noticeBelow ? noticeLabel.bottom : showLog.bottom
        anchors.topMargin: Theme.spacingMedium
        anchors.bottom: bottomBack.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacingLarge
        anchors.rightMargin: Theme.spacingLarge
        radius: Theme.radiusSmall
        color: Theme.surface
        border.color: Theme.outline

        ScrollView {
            anchors.fill: parent
            anchors.margins: 1
            clip: true

            TextArea {
                id: area
                objectName: "DisplayArea"
                text: screen.logic.displayArea
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                font.family: Theme.monoFont
                font.pixelSize: Theme.fontSmall
                color: Theme.textPrimary
                selectionColor: Theme.accent
                selectedTextColor: Theme.onColour
                placeholderText: qsTr("Tap Show log to see what the client has written.")
                placeholderTextColor: Theme.textDisabled
                padding: Theme.spacingMedium
                background: null
            }
        }
    }

    ItemDelegate {
        id: bottomBack
        objectName: "bottomBackLabel"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: Theme.toolBarHeight
        text: qsTr("Back")
        Accessible.name: text
        onClicked: screen.hub.screens.close()

        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: Theme.spacing
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Icons.back
                    font.family: Theme.iconFont
                    font.pixelSize: Theme.iconSize
                    color: Theme.accent
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: bottomBack.text
                    font.pixelSize: Theme.fontBody
                    font.bold: true
                    color: Theme.accent
                }
            }
        }
        background: Rectangle {
            color: bottomBack.down ? Theme.surfaceRaised : Theme.surface
        }
    }
}
