import QtQuick
import QtQuick.Controls
import Dalvo

// The editor of one home-server entry: four fields and the delete mark.
Rectangle {
    id: card
    objectName: "ServerDetails"

    required property ServerDetails entry
    required property SetpView setup

    function edit(which: int) {
        setup.pressOutside();
        entry.openField(which);
    }

    // A heading row and four field rows, and a text box under each open field.
    height: fields.height
    radius: Theme.radius
    color: Theme.surface
    border.width: entry.shouldDelete ? 2 : 1
    border.color: entry.shouldDelete ? Theme.danger : Theme.outline

    // Presses between the controls close every open field.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
        onPressed: card.setup.pressOutside()
    }

    Column {
        id: fields
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacingLarge
        anchors.rightMargin: Theme.spacingMedium

        Item {
            width: parent.width
            height: Theme.fieldRowHeight

            Label {
                anchors.left: parent.left
                anchors.right: deleteMark.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Server %1").arg(card.entry.index)
                font.pixelSize: Theme.fontLabel
                font.bold: true
                color: Theme.textPrimary
                elide: Text.ElideRight
            }

            AbstractButton {
                id: deleteMark
                objectName: "DeleteCheckBox"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: Theme.touchTarget
                topInset: 6
                bottomInset: 6
                checkable: false
                checked: card.entry.shouldDelete
                text: checked ? qsTr("Marked for delete") : qsTr("Mark for delete")
                // A check box that the entry's own mark drives: a tap asks the
                // entry to toggle it.
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: checked
                Accessible.name: qsTr("Delete server %1").arg(card.entry.index)
                font.pixelSize: Theme.fontSmall
                leftPadding: Theme.spacing
                rightPadding: Theme.spacing
                onClicked: {
                    card.setup.pressOutside();
                    card.entry.toggleDeleteMark();
                }

                contentItem: Row {
                    spacing: Theme.spacingSmall
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: deleteMark.checked ? Icons.markOn : Icons.markOff
                        font.family: Theme.iconFont
                        font.pixelSize: 20
                        color: deleteMark.checked ? Theme.danger : Theme.textSecondary
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: deleteMark.text
                        font: deleteMark.font
                        color: deleteMark.checked ? Theme.danger : Theme.textSecondary
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: deleteMark.down ? Theme.surfacePressed : "transparent"
                }
            }
        }

        ServerField {
            width: parent.width
            caption: qsTr("Location name")
            icon: Icons.place
            value: card.entry.locationName
            boxText: card.entry.locationName
            open: card.entry.locationNameOpen
            editButtonName: "LocationEditButton"
            textBoxName: "LocationName_TextBox"
            valueLabelName: "LocationName_Label"
            onEditRequested: card.edit(ServerDetails.LocationName)
            onEdited: text => card.entry.locationName = text
            onFinished: card.setup.pressOutside()
        }
        ServerField {
            width: parent.width
            caption: qsTr("IP address")
            icon: Icons.network
            value: card.entry.ip
            boxText: card.entry.ip
            open: card.entry.ipOpen
            inputHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhPreferNumbers
            editButtonName: "IPEditButton"
            textBoxName: "IP_TextBox"
            valueLabelName: "IP_Label"
            onEditRequested: card.edit(ServerDetails.IP)
            onEdited: text => card.entry.ip = text
            onFinished: card.setup.pressOutside()
        }
        ServerField {
            width: parent.width
            caption: qsTr("Port")
            icon: Icons.port
            value: card.entry.port
            boxText: card.entry.port
            open: card.entry.portOpen
            inputHints: Qt.ImhPreferNumbers
            editButtonName: "PortEditButton"
            textBoxName: "Port_TextBox"
            valueLabelName: "Port_Label"
            onEditRequested: card.edit(ServerDetails.Port)
            onEdited: text => card.entry.port = text
            onFinished: card.setup.pressOutside()
        }
        ServerField {
            width: parent.width
            caption: qsTr("ID")
            icon: Icons.key
            // The label shows a mask, never the ID itself.
            value: card.entry.idDisplay
            boxText: card.entry.idBoxText
            password: true
            open: card.entry.idOpen
            editButtonName: "IDEditButton"
            textBoxName: "ID_TextBox"
            valueLabelName: "ID_Label"
            onEditRequested: card.edit(ServerDetails.ID)
            onEdited: text => card.entry.idBoxText = text
            onFinished: card.setup.pressOutside()
        }
    }
}
