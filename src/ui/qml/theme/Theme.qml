pragma Singleton
import QtQuick

// The client's one look: palette, type scale, spacing and shapes.
QtObject {
    // Palette: a calm dark canvas so that device colours stand out.
    readonly property color background: "#101820"
    readonly property color surface: "#1B2631"
    readonly property color surfaceRaised: "#243342"
    readonly property color surfacePressed: "#2E4154"
    readonly property color outline: "#34495E"
    readonly property color textPrimary: "#F4F7FA"
    readonly property color textSecondary: "#A9B7C6"
    readonly property color textDisabled: "#5D6D7E"
    // Text and icons drawn on a coloured button.
    readonly property color onColour: "#FFFFFF"
    readonly property color accent: "#2D88EF"
    readonly property color accentPressed: "#1F6BC0"
    readonly property color green: "#3fab15"
    readonly property color greenPressed: "#2F8410"
    readonly property color on: "#F5B041"
    readonly property color danger: "#E74C3C"
    readonly property color cool: "#59C0E6"
    readonly property color heat: "#FF0000"
    readonly property color off: "#CCCCCC"
    readonly property color warning: "#F5B041"
    // A value that may be out of date.
    readonly property real staleOpacity: 0.4

    // The person's font size against Qt's own default here (9 pt, what the
    // generic Linux theme and the offscreen platform give): at the default
    // the type scale is as drawn, a larger system font makes every text
    // larger. Icon glyphs keep their size, as they size the touch targets.
    readonly property real fontScale: {
        const font = Qt.application.font;
        const scale = font.pointSize > 0 ? font.pointSize / 9 : font.pixelSize / 12;
        return scale > 0 ? scale : 1;
    }
    function fontSize(pixels: real): int {
        return Math.round(pixels * fontScale);
    }
    // Boxes sized for their text grow with a larger font, never shrink.
    readonly property real textGrowth: Math.max(1, fontScale)

    // Type scale, in pixels at the reference density and the default font.
    readonly property int fontTiny: fontSize(11)
    readonly property int fontSmall: fontSize(12)
    readonly property int fontBody: fontSize(14)
    readonly property int fontButton: fontSize(15)
    readonly property int fontLabel: fontSize(16)
    readonly property int fontTitle: fontSize(18)
    readonly property int fontReading: fontSize(20)
    readonly property int fontHeadline: fontSize(24)
    readonly property int fontDisplay: fontSize(34)
    readonly property string monoFont: "monospace"

    readonly property int spacingSmall: 4
    readonly property int spacing: 8
    readonly property int spacingMedium: 12
    readonly property int spacingLarge: 16
    readonly property int radius: 12
    readonly property int radiusSmall: 6

    // Heights of bars and of the smallest thing a finger should hit.
    readonly property int headerHeight: 64
    readonly property int toolBarHeight: 72
    readonly property int touchTarget: 48
    readonly property int iconSize: 24

    // The home screen's tiles: fixed button sizes on 130-wide columns.
    readonly property int tileColumn: 130
    // A location screen's cell, each control tile filling one.
    readonly property int controlTileSize: Math.round(130 * textGrowth)
    readonly property int tileButtonWidth: 125
    readonly property int locationButtonHeight: 90
    readonly property int serverButtonHeight: 91
    readonly property int tileButtonFont: fontSize(12)
    readonly property int tileGap: tileColumn - tileButtonWidth
    readonly property int tileMargin: 30
    readonly property int tileTitleHeight: 48
    readonly property int tileFooterHeight: 32
    readonly property int setupTileWidth: 160
    readonly property int minimumCardHeight: 240

    // The widest a column of text and fields should grow.
    readonly property int readableWidth: 680
    // The setup screen's editor.
    readonly property int fieldRowHeight: 48
    readonly property int textBoxHeight: 60

    // A coloured surface under a finger.
    function pressedColour(base) {
        return Qt.darker(base, 1.3);
    }

    // The family of qrc:/Dalvo/fonts/materialdesignicons-webfont.ttf, which
    // the application adds before its window opens.
    readonly property string iconFont: "Material Design Icons"
}
