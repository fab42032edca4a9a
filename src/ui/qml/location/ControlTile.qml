import QtQuick
import QtQuick.Controls
import Dalvo

// The frame every control tile shares: a card in its 130 by 130 cell with
// the device's icon and name, the control's own part at the bottom and room
// for a reading beside the icon.
Item {
    id: tile

    property string header
    property string icon
    // The device is on or open: the card and its icon light up.
    property bool lit: false
    // The device has not told its state yet.
    property bool waiting: false
    // What it shows may be out of date: drawn dimmed.
    property bool stale: false
    default property alias body: bodyArea.data
    property alias corner: cornerArea.data

    implicitWidth: Theme.controlTileSize
    implicitHeight: Theme.controlTileSize

    readonly property color glow: Qt.rgba(Theme.on.r, Theme.on.g, Theme.on.b, 0.16)
    readonly property color glowOutline: Qt.rgba(Theme.on.r, Theme.on.g, Theme.on.b, 0.45)

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: 4
        radius: Theme.radius
        color: tile.lit ? Theme.surfaceRaised : Theme.surface
        border.width: 1
        border.color: tile.lit ? tile.glowOutline : Theme.outline

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }

        Rectangle {
            id: badge
            x: 10
            y: 10
            width: 30
            height: 30
            radius: width / 2
            color: tile.lit ? tile.glow : Theme.background
            opacity: tile.stale ? Theme.staleOpacity : 1

            Label {
                anchors.centerIn: parent
                font.family: Theme.iconFont
                font.pixelSize: 20
                text: tile.icon
                color: tile.waiting ? Theme.textDisabled : tile.lit ? Theme.on : Theme.textSecondary
            }
        }

        Item {
            id: cornerArea
            anchors.left: badge.right
            anchors.leftMargin: Theme.spacingSmall
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.top: badge.top
            anchors.bottom: badge.bottom
            opacity: tile.stale ? Theme.staleOpacity : 1
        }

        Label {
            objectName: "Header"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 10
            anchors.top: badge.bottom
            anchors.topMargin: 5
            height: Math.round(36 * Theme.textGrowth)
            text: tile.header
            font.pixelSize: Theme.fontBody
            font.bold: true
            // A long word shrinks a little before it is broken.
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.fontTiny
            lineHeight: 0.95
            color: tile.waiting ? Theme.textSecondary : Theme.textPrimary
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Item {
            id: bodyArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            height: Theme.touchTarget
            opacity: tile.stale ? Theme.staleOpacity : 1
        }
    }
}
