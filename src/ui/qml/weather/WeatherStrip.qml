import QtQuick
import Dalvo

// The weather in the home screen's header: the temperature large, the
// condition picture beside it. A tap opens the forecast. Nothing shows while
// the weather is not configured or there is nothing to show, and nothing is
// made then either: the control is built only when it has something to show.
Loader {
    id: slot
    objectName: "weatherStrip"

    // None while the client has no weather.
    required property WeatherLogic weather

    readonly property bool temperatureShown: weather !== null && weather.temperatureVisible && weather.temperature !== ""
    readonly property bool pictureShown: weather !== null && weather.pictureVisible && String(weather.pictureUrl) !== ""

    active: weather !== null && weather.configured && (temperatureShown || pictureShown)
    visible: active

    sourceComponent: ButtonBase {
        id: strip
        objectName: "WeatherControl"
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
                address: slot.weather ? slot.weather.pictureUrl : ""
                visible: slot.pictureShown && status === Image.Ready
            }

            Text {
                objectName: "TempHeader"
                anchors.verticalCenter: parent.verticalCenter
                visible: slot.temperatureShown
                text: slot.weather ? slot.weather.temperature : ""
                font.pixelSize: Theme.fontDisplay
                font.weight: Font.Light
                color: Theme.textPrimary
            }

            Text {
                objectName: "TempHeaderTrailer"
                anchors.top: parent.top
                anchors.topMargin: Theme.spacing
                visible: slot.weather !== null && slot.weather.trailerVisible && slot.temperatureShown
                text: slot.weather ? slot.weather.trailer : ""
                font.pixelSize: Theme.fontLabel
                color: Theme.textSecondary
            }
        }
    }
}
