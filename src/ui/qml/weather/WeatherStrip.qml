import QtQuick
import QtQuick.Controls
import Dalvo

// The weather in the home screen's header: the temperature large, the
// condition picture beside it. A tap opens the forecast. Nothing shows while
// the weather is not configured or there is nothing to show.
ItemDelegate {
    id: strip
    objectName: "WeatherControl"

    // None while the client has no weather.
    required property WeatherLogic weather

    readonly property bool temperatureShown: weather !== null && weather.temperatureVisible && weather.temperature !== ""
    readonly property bool pictureShown: weather !== null && weather.pictureVisible && String(weather.pictureUrl) !== ""

    visible: weather !== null && weather.configured && (temperatureShown || pictureShown)
    implicitWidth: Math.max(Theme.touchTarget + 4, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.touchTarget + 4, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.spacing
    rightPadding: Theme.spacing
    topPadding: Theme.spacingSmall
    bottomPadding: Theme.spacingSmall

    Accessible.role: Accessible.Button
    Accessible.name: {
        if (!weather)
            return "";
        let said = temperatureShown ? weather.temperature + (weather.trailerVisible ? " " + weather.trailer : "") : "";
        if (pictureShown && weather.condition !== "")
            said += (said ? ", " : "") + weather.condition;
        return qsTr("Weather: %1, tap for the forecast").arg(said);
    }

    onClicked: weather.tap()

    contentItem: Row {
        spacing: Theme.spacingSmall

        ConditionPicture {
            objectName: "WeatherImage"
            anchors.verticalCenter: parent.verticalCenter
            height: 44
            width: visible ? 44 : 0
            address: strip.weather ? strip.weather.pictureUrl : ""
            visible: strip.pictureShown && status === Image.Ready
        }

        Label {
            objectName: "TempHeader"
            anchors.verticalCenter: parent.verticalCenter
            visible: strip.temperatureShown
            text: strip.weather ? strip.weather.temperature : ""
            font.pixelSize: Theme.fontDisplay
            font.weight: Font.Light
            color: Theme.textPrimary
        }

        Label {
            objectName: "TempHeaderTrailer"
            anchors.top: parent.top
            anchors.topMargin: Theme.spacing
            visible: strip.weather !== null && strip.weather.trailerVisible && strip.temperatureShown
            text: strip.weather ? strip.weather.trailer : ""
            font.pixelSize: Theme.fontLabel
            color: Theme.textSecondary
        }
    }

    background: Rectangle {
        radius: Theme.radius
        color: strip.down ? Theme.surfacePressed : "transparent"
        border.color: Theme.accent
        border.width: strip.visualFocus ? 2 : 0
    }
}
