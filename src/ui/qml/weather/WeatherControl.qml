import QtQuick
import Dalvo

// The weather control of the home screen's header, which its WeatherStrip
// makes while there is weather to show.
ButtonBase {
    id: strip
    objectName: "WeatherControl"

    required property WeatherStrip slot

    // Takes the keyboard whenever the strip is given it.
    focus: true

    implicitWidth: Math.max(Theme.touchTarget + 4, content.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.touchTarget + 4, content.implicitHeight + topPadding + bottomPadding)
    leftPadding: Theme.spacing
    rightPadding: Theme.spacing
    topPadding: Theme.spacingSmall
    bottomPadding: Theme.spacingSmall

    Accessible.name: {
        if (!slot.weather)
            return "";
        let said = slot.temperatureShown ? slot.weather.temperature + (slot.weather.trailerVisible ? " " + slot.weather.trailer : "") : "";
        if (slot.pictureShown && slot.weather.condition !== "")
            said += (said ? ", " : "") + slot.weather.condition;
        return qsTr("Weather: %1, tap for the forecast").arg(said);
    }

    onClicked: slot.weather.tap()

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: strip.down ? Theme.surfacePressed : "transparent"
        border.color: Theme.accent
        border.width: strip.visualFocus ? 2 : 0
    }

    Row {
        id: content
        x: strip.leftPadding
        y: strip.topPadding
        width: strip.availableWidth
        height: strip.availableHeight
        spacing: Theme.spacingSmall

        ConditionPicture {
            objectName: "WeatherImage"
            anchors.verticalCenter: parent.verticalCenter
            height: 44
            width: visible ? 44 : 0
            address: strip.slot.weather ? strip.slot.weather.pictureUrl : ""
            visible: strip.slot.pictureShown && status === Image.Ready
        }

        Text {
            objectName: "TempHeader"
            anchors.verticalCenter: parent.verticalCenter
            visible: strip.slot.temperatureShown
            text: strip.slot.weather ? strip.slot.weather.temperature : ""
            font.pixelSize: Theme.fontDisplay
            font.weight: Font.Light
            color: Theme.textPrimary
        }

        Text {
            objectName: "TempHeaderTrailer"
            anchors.top: parent.top
            anchors.topMargin: Theme.spacing
            visible: strip.slot.weather !== null && strip.slot.weather.trailerVisible && strip.slot.temperatureShown
            text: strip.slot.weather ? strip.slot.weather.trailer : ""
            font.pixelSize: Theme.fontLabel
            color: Theme.textSecondary
        }
    }
}
