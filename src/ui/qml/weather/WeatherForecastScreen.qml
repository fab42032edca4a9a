import QtQuick
import QtQuick.Controls
import Dalvo

// The forecast screen: the current conditions with their picture, then a
// card for each of the five forecast days. Each day's line is the core's
// text; its two parts, split at the carriage return, read as the day and its
// high and low.
ScaledPage {
    id: screen
    objectName: "weatherForecastScreen"

    required property WeatherForecastView logic

    readonly property int margin: Theme.spacingLarge
    readonly property real columnWidth: Math.min(scroller.width - 2 * margin, Theme.readableWidth)

    // The stack keeps the logic until its page is gone.
    Component.onDestruction: hub.screens.release(logic)

    ScreenHeader {
        id: header
        linkDown: screen.hub.linkDown
        objectName: "TopHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: qsTr("Weather")
        onBack: screen.hub.screens.close()
    }

    Flickable {
        id: scroller
        objectName: "SC"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: body.height + 2 * screen.margin
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: body
            x: (scroller.width - width) / 2
            y: screen.margin
            width: screen.columnWidth
            spacing: Theme.spacingMedium

            Row {
                width: body.width
                spacing: Theme.spacing

                Label {
                    id: currentHeader
                    objectName: "CurrentHeader"
                    text: qsTr("Current conditions")
                    font.pixelSize: Theme.fontLabel
                    font.bold: true
                    color: Theme.textSecondary
                }
                Label {
                    objectName: "zipCode"
                    anchors.baseline: currentHeader.baseline
                    width: parent.width - currentHeader.width - parent.spacing
                    visible: screen.logic.zipCode !== ""
                    horizontalAlignment: Text.AlignRight
                    text: qsTr("Postal code %1").arg(screen.logic.zipCode)
                    elide: Text.ElideRight
                    font.pixelSize: Theme.fontSmall
                    color: Theme.textSecondary
                }
            }

            Rectangle {
                id: current
                width: body.width
                height: Math.max(96, currentRow.height + 2 * Theme.spacingLarge)
                radius: Theme.radius
                color: Theme.surface
                border.width: 1
                border.color: Theme.outline

                Accessible.role: Accessible.StaticText
                Accessible.name: conditions.text

                Row {
                    id: currentRow
                    x: Theme.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * Theme.spacingLarge
                    spacing: Theme.spacingLarge

                    Item {
                        width: 64
                        height: 64
                        anchors.verticalCenter: parent.verticalCenter

                        ConditionPicture {
                            id: picture
                            objectName: "WeatherImage"
                            anchors.fill: parent
                            address: screen.logic.pictureUrl
                        }

                        // Until a picture comes, or when none can.
                        Label {
                            anchors.centerIn: parent
                            visible: !picture.visible
                            text: Icons.weather
                            font.family: Theme.iconFont
                            font.pixelSize: 44
                            color: Theme.textDisabled
                        }
                    }

                    Label {
                        id: conditions
                        objectName: "CC"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 64 - parent.spacing
                        text: screen.logic.currentConditions || qsTr("Fetching the weather…")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: screen.logic.currentConditions ? Theme.fontHeadline : Theme.fontBody
                        color: screen.logic.currentConditions ? Theme.textPrimary : Theme.textSecondary
                    }
                }
            }

            Label {
                objectName: "ForecastHeader"
                visible: screen.logic.configured
                topPadding: Theme.spacing
                text: qsTr("Forecast")
                font.pixelSize: Theme.fontLabel
                font.bold: true
                color: Theme.textSecondary
            }

            Repeater {
                model: screen.logic.forecastLines

                delegate: Rectangle {
                    id: day

                    required property string modelData
                    required property int index

                    // The day and its description, then its high and low.
                    readonly property var parts: modelData.split("\r")
                    readonly property string dayLine: parts[0].trim()
                    readonly property string detailLine: parts.length > 1 ? parts.slice(1).join(" ").trim() : ""

                    objectName: "F" + (index + 1)
                    visible: modelData !== ""
                    width: parent ? parent.width : 0
                    height: dayColumn.height + 2 * Theme.spacingMedium
                    radius: Theme.radius
                    color: Theme.surface

                    Accessible.role: Accessible.StaticText
                    Accessible.name: dayLine + ", " + detailLine

                    Column {
                        id: dayColumn
                        x: Theme.spacingLarge
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 2 * Theme.spacingLarge
                        spacing: 2

                        Label {
                            width: parent.width
                            text: day.dayLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.fontLabel
                            font.bold: true
                            color: Theme.textPrimary
                        }
                        Label {
                            width: parent.width
                            text: day.detailLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.fontBody
                            color: Theme.textSecondary
                        }
                    }
                }
            }

            // The days fill in order: without the first, none has come.
            Label {
                objectName: "forecastWaiting"
                visible: screen.logic.configured && screen.logic.forecastLines[0] === ""
                width: body.width
                text: qsTr("The forecast has not arrived.")
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontBody
                color: Theme.textSecondary
            }
        }
    }
}
