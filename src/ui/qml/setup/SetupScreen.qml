import QtQuick
import QtQuick.Controls
import Dalvo

// The list of home servers, edited here and kept only on Save.
ScaledPage {
    id: screen
    objectName: "setupScreen"

    required property SetpView logic

    readonly property bool anyMarked: {
        const entries = list.model;
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].shouldDelete)
                return true;
        }
        return false;
    }

    // The stack keeps the logic until its page is gone.
    Component.onDestruction: hub.screens.release(logic)

    // Presses that reach no control close every open field.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
        onPressed: screen.logic.pressOutside()
    }

    ScreenHeader {
        id: header
        linkDown: screen.hub.linkDown
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Home servers")
        onBack: {
            screen.logic.pressOutside();
            screen.hub.screens.close();
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingSmall
            anchors.verticalCenter: parent.verticalCenter

            HeaderIconButton {
                objectName: "privacyButton"
                glyph: Icons.info
                text: qsTr("Privacy statement")
                onClicked: {
                    screen.logic.pressOutside();
                    screen.hub.NavigatorMessageView(screen.logic.privacyStatement);
                }
            }
            HeaderIconButton {
                objectName: "logButton"
                glyph: Icons.log
                text: qsTr("Log")
                onClicked: {
                    screen.logic.pressOutside();
                    screen.hub.NavigatorDebugView();
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "serverList"
        anchors.top: header.bottom
        anchors.bottom: toolBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        spacing: Theme.spacingMedium
        // A list that fits lets presses on its free space through.
        interactive: contentHeight > height
        model: screen.logic.entries
        header: Item {
            height: Theme.spacingLarge
        }
        footer: Item {
            height: Theme.spacingLarge
        }
        delegate: ServerDetailsEditor {
            required property ServerDetails modelData
            // Wide screens keep the entries readable in one centred column.
            width: Math.min(list.width - 2 * Theme.spacingLarge, Theme.readableWidth)
            x: (list.width - width) / 2
            entry: modelData
            setup: screen.logic
        }
        ScrollIndicator.vertical: ScrollIndicator {}

        // A list that scrolls takes the presses on its free space: they close
        // the fields all the same, and the list still scrolls.
        TapHandler {
            objectName: "pressOutside"
            onPressedChanged: {
                if (pressed)
                    screen.logic.pressOutside();
            }
        }
    }

    Rectangle {
        id: toolBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.toolBarHeight + Theme.spacing
        color: Theme.surface

        Row {
            anchors.centerIn: parent
            spacing: Theme.spacingMedium

            SetupActionButton {
                objectName: "DeleteButton"
                text: qsTr("Delete")
                glyph: Icons.remove
                tone: Theme.danger
                enabled: screen.anyMarked
                onClicked: {
                    screen.logic.pressOutside();
                    screen.logic.Delete();
                }
            }
            SetupActionButton {
                objectName: "AddButton"
                text: qsTr("Add")
                glyph: Icons.add
                onClicked: {
                    screen.logic.Add();
                    // The new entry comes into view, ready to be filled in.
                    list.forceLayout();
                    list.positionViewAtEnd();
                }
            }
            SetupActionButton {
                objectName: "SaveButton"
                text: qsTr("Save")
                glyph: Icons.save
                primary: true
                onClicked: {
                    screen.logic.pressOutside();
                    screen.logic.Save();
                    savedNote.show();
                }
            }
        }

        // Saving changes nothing on this screen, so say that it happened.
        Label {
            id: savedNote
            objectName: "savedNote"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: Theme.spacing
            opacity: 0
            text: qsTr("Saved")
            font.pixelSize: Theme.fontBody
            font.bold: true
            color: Theme.background
            leftPadding: Theme.spacingLarge
            rightPadding: Theme.spacingLarge
            topPadding: Theme.spacing
            bottomPadding: Theme.spacing
            background: Rectangle {
                radius: height / 2
                color: Theme.green
            }

            function show() {
                fade.restart();
            }

            SequentialAnimation {
                id: fade
                NumberAnimation {
                    target: savedNote
                    property: "opacity"
                    to: 1
                    duration: 120
                }
                PauseAnimation {
                    duration: 1400
                }
                NumberAnimation {
                    target: savedNote
                    property: "opacity"
                    to: 0
                    duration: 300
                }
            }
        }
    }
}
