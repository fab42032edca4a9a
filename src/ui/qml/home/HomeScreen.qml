import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Dalvo

// The hub's screen: the title bar and the strip of tiles.
ScaledPage {
    id: home
    objectName: "homeScreen"

    // The hub runs its own scale rules on start and on every resize.
    takesScale: false

    readonly property real dpi: Screen.pixelDensity * 25.4
    property bool completed: false

    function windowSize() {
        const window = home.Window.window;
        return window ? Qt.size(window.width, window.height) : Qt.size(-1, -1);
    }

    function take(scale) {
        if (scale > 0)
            contentScale = scale;
    }

    function resized() {
        take(hub.scaleRule.DoScale(dpi, Qt.size(width, height)));
        take(hub.scaleRule.CheckForScale(windowSize(), dpi, Qt.size(width, height)));
        hub.ReloadDeviceXml(hub.activeXML());
    }

    // A resize moves width and height one after the other: handle it once.
    onWidthChanged: if (completed) Qt.callLater(resized)
    onHeightChanged: if (completed) Qt.callLater(resized)

    Component.onCompleted: {
        take(hub.scaleRule.CheckForScale(windowSize(), dpi, Qt.size(width, height)));
        // The hub makes the server selector for this height when it starts.
        hub.setStripHeight(strip.buttonRoom);
        completed = true;
        // A window that opens at its final size is never resized: its first
        // layout is the hub's first resize.
        resized();
    }

    Rectangle {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: Theme.headerHeight
        color: Theme.surface

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingLarge
            anchors.rightMargin: Theme.spacingLarge
            spacing: Theme.spacingMedium

            Label {
                font.family: Theme.iconFont
                font.pixelSize: 28
                text: Icons.home
                color: Theme.accent
            }

            Label {
                id: title
                objectName: "Title"
                Layout.minimumWidth: 0
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                text: home.hub.title
                font.pixelSize: Theme.fontTitle
                font.bold: true
                color: Theme.textPrimary
                elide: Text.ElideRight

                TapHandler {
                    onTapped: home.take(home.hub.scaleRule.TitleTap())
                }
            }

            Label {
                objectName: "demoBadge"
                visible: home.hub.demoMode
                text: qsTr("DEMO")
                font.pixelSize: Theme.fontTiny
                font.bold: true
                font.letterSpacing: 1
                color: Theme.background
                leftPadding: Theme.spacing
                rightPadding: Theme.spacing
                topPadding: 3
                bottomPadding: 3
                background: Rectangle {
                    radius: height / 2
                    color: Theme.on
                }
            }

            Item {
                Layout.fillWidth: true
            }

            WeatherStrip {
                Layout.alignment: Qt.AlignVCenter
                weather: home.hub.weather
            }
        }
    }

    LinkBanner {
        id: linkBanner
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        linkDown: home.hub.linkDown
    }

    Flickable {
        id: strip
        objectName: "GV"

        readonly property int margin: Theme.spacingLarge
        // The room the strip gives its tiles to lay out in.
        readonly property real roomHeight: Math.max(0, height - 2 * margin)
        // What of it a card's buttons get, below its title and above its
        // footer: the height the row rules are asked about, so that a card
        // laid out for it fits the strip, landscape or portrait.
        readonly property real buttonRoom: Math.max(0, roomHeight - Theme.tileTitleHeight - Theme.tileFooterHeight - Theme.spacingMedium)
        // The cards share one height, that of the fullest; a card never
        // cuts its content, the strip scrolls up and down instead.
        readonly property real cardHeight: {
            let tallest = Theme.minimumCardHeight;
            for (let i = 0; i < row.children.length; ++i) {
                const item = row.children[i];
                if (item.naturalHeight !== undefined)
                    tallest = Math.max(tallest, item.naturalHeight);
            }
            return tallest;
        }

        anchors.top: linkBanner.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: row.width + 2 * margin
        contentHeight: Math.max(height, row.height + 2 * margin)
        flickableDirection: Flickable.AutoFlickIfNeeded

        Row {
            id: row
            x: strip.margin
            // Short cards stand a little above the middle of the room.
            y: strip.margin + Math.max(0, strip.roomHeight - height) * 0.4
            spacing: Theme.spacingMedium

            ServerSelector {
                height: strip.cardHeight
                servers: home.hub.locationServers
            }

            Repeater {
                model: home.hub.tiles
                delegate: GroupTile {
                    required property GroupLocation modelData
                    tile: modelData
                    hub: home.hub
                    layoutHeight: strip.buttonRoom
                    height: strip.cardHeight
                }
            }

            SetupTile {
                height: strip.cardHeight
                onClicked: home.hub.NavigatorSetupView()
            }
        }

        ScrollIndicator.horizontal: ScrollIndicator {}

        // A mouse wheel turns the strip sideways; a touchpad moves it by its
        // own pixels either way it is swiped.
        function turn(event: WheelEvent) {
            const pixels = event.pixelDelta.x !== 0 ? event.pixelDelta.x : event.pixelDelta.y;
            const degrees = Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y) ? event.angleDelta.x : event.angleDelta.y;
            const step = pixels !== 0 ? pixels : degrees / 120 * Theme.tileColumn;
            const end = Math.max(0, contentWidth - width);
            contentX = Math.min(end, Math.max(0, contentX - step));
        }
        WheelHandler {
            target: null
            orientation: Qt.Vertical
            onWheel: event => strip.turn(event)
        }
        WheelHandler {
            target: null
            orientation: Qt.Horizontal
            onWheel: event => strip.turn(event)
        }
    }
}
