import QtQuick
import Dalvo

// The title row at the top of a home screen tile.
Item {
    id: row

    property alias text: label.text
    property alias icon: glyph.text

    anchors.left: parent.left
    anchors.right: parent.right
    height: Theme.tileTitleHeight

    Text {
        id: glyph
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        font.family: Theme.iconFont
        font.pixelSize: 20
        color: Theme.textSecondary
        visible: text.length > 0
    }
    Text {
        id: label
        objectName: "tileTitle"
        anchors.left: glyph.visible ? glyph.right : parent.left
        anchors.leftMargin: glyph.visible ? Theme.spacing : Theme.spacingMedium
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingMedium
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.fontLabel
        font.bold: true
        // A long word shrinks before it is broken.
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.fontSmall
        color: Theme.textPrimary
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        lineHeight: 0.9
    }
}
