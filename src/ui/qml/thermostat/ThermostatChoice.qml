import QtQuick
import QtQuick.Controls
import Dalvo

// One choice of a thermostat row (a mode, a fan mode, hold): an icon and a
// word, lit in its tint while it is the current choice. It shows the state
// it is given; a tap only reports itself.
AbstractButton {
    id: choice

    property string glyph
    // The colour of the current choice.
    property color tint: Theme.accent
    // Tall rows stand the icon above the word.
    property bool tall: false

    checkable: false
    implicitHeight: 52
    implicitWidth: 96
    // A finger's press sinks the button a little.
    scale: down ? 0.96 : 1
    Behavior on scale {
        NumberAnimation {
            duration: 80
        }
    }
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.name: text

    readonly property color ink: !enabled ? Theme.textDisabled : checked ? Theme.textPrimary : Theme.textSecondary

    background: Rectangle {
        radius: Theme.radius
        color: {
            if (choice.checked)
                return Qt.tint(Theme.surfaceRaised, Qt.rgba(choice.tint.r, choice.tint.g, choice.tint.b, choice.down ? 0.4 : 0.26));
            if (!choice.enabled)
                return "transparent";
            return choice.down ? Theme.outline : Theme.surfaceRaised;
        }
        border.width: choice.checked ? 2 : 1
        border.color: choice.checked ? choice.tint : choice.enabled ? Theme.outline : Theme.surfaceRaised

        Behavior on color {
            ColorAnimation {
                duration: 120
            }
        }
    }

    contentItem: Item {
        Grid {
            anchors.centerIn: parent
            columns: choice.tall ? 1 : 2
            spacing: choice.tall ? Theme.spacingSmall : Theme.spacing
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

            Label {
                font.family: Theme.iconFont
                font.pixelSize: choice.tall ? 36 : 22
                text: choice.glyph
                color: choice.checked && choice.enabled ? choice.tint : choice.ink
            }
            Label {
                text: choice.text
                font.pixelSize: Theme.fontButton
                font.bold: choice.checked
                color: choice.ink
            }
        }
    }
}
