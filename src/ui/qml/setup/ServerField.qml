import QtQuick
import QtQuick.Controls
import Dalvo

// One field of a server entry: caption and value with its edit button, and
// the text box under them while the field is open.
Column {
    id: field

    property string caption
    property string icon
    // What the value label shows; empty shows as not set.
    property string value
    property string boxText
    property bool open
    property bool password: false
    property string editButtonName
    property string textBoxName
    property string valueLabelName
    property int inputHints: Qt.ImhNone

    height: Theme.fieldRowHeight + (open ? Theme.textBoxHeight : 0)

    signal editRequested
    signal edited(string text)
    // Return in the text box: done with this field.
    signal finished

    Item {
        width: field.width
        height: Theme.fieldRowHeight

        Label {
            id: glyph
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.iconSize
            text: field.icon
            font.family: Theme.iconFont
            font.pixelSize: 20
            color: Theme.textSecondary
        }

        Column {
            anchors.left: glyph.right
            anchors.leftMargin: Theme.spacingMedium
            anchors.right: editButton.left
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter

            Label {
                width: parent.width
                text: field.caption
                font.pixelSize: Theme.fontTiny
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
            Label {
                objectName: field.valueLabelName
                width: parent.width
                text: field.value.length > 0 ? field.value : qsTr("Not set")
                font.pixelSize: Theme.fontBody
                font.italic: field.value.length === 0
                color: field.value.length > 0 ? Theme.textPrimary : Theme.textDisabled
                elide: Text.ElideRight
            }
        }

        AbstractButton {
            id: editButton
            objectName: field.editButtonName
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.touchTarget
            width: 72
            topInset: 6
            bottomInset: 6
            visible: !field.open
            text: qsTr("Edit")
            Accessible.name: qsTr("Edit %1").arg(field.caption)
            font.pixelSize: Theme.fontSmall
            font.bold: true
            onClicked: field.editRequested()

            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spacingSmall
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Icons.edit
                        font.family: Theme.iconFont
                        font.pixelSize: 16
                        color: Theme.accent
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: editButton.text
                        font: editButton.font
                        color: Theme.accent
                    }
                }
            }
            background: Rectangle {
                radius: Theme.radiusSmall
                color: editButton.down ? Theme.surfacePressed : "transparent"
            }
        }
    }

    TextField {
        id: box
        objectName: field.textBoxName
        width: field.width
        height: field.open ? Theme.textBoxHeight : 0
        visible: field.open
        text: field.boxText
        echoMode: field.password ? TextInput.Password : TextInput.Normal
        inputMethodHints: field.inputHints | (field.password ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone)
        placeholderText: field.caption
        placeholderTextColor: Theme.textDisabled
        color: Theme.textPrimary
        selectionColor: Theme.accent
        selectedTextColor: Theme.onColour
        font.pixelSize: Theme.fontLabel
        leftPadding: Theme.spacingMedium
        rightPadding: Theme.spacingMedium
        verticalAlignment: TextInput.AlignVCenter
        onTextEdited: field.edited(text)
        onAccepted: field.finished()
        // The soft keyboard comes up as soon as the field opens.
        onVisibleChanged: if (visible) forceActiveFocus()

        background: Rectangle {
            radius: Theme.radiusSmall
            color: Theme.background
            border.width: box.activeFocus ? 2 : 1
            border.color: box.activeFocus ? Theme.accent : Theme.outline
        }
    }
}
