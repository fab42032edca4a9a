import QtQuick
import Dalvo

// The hub's screen: the title bar and the strip of tiles.
ScaledPage {
    id: home
    objectName: "homeScreen"

    // The hub runs its own scale rules on start and on every resize.
    takesScale: false

    readonly property real dpi: Screen.pixelDensity * 25.4
    property bool completed: false
    // The strip keeps no tiles ready out of view until the first frame is
    // out: they would only delay it.
    property bool framed: false

    Connections {
        target: home.Window.window
        enabled: !home.framed
        function onFrameSwapped() {
            home.framed = true;
        }
    }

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
        hub.ReloadActiveDeviceXml();
    }

    // A resize moves width and height one after the other: handle it once.
    onWidthChanged: if (completed) Qt.callLater(resized)
    onHeightChanged: if (completed) Qt.callLater(resized)

    Component.onCompleted: {
        take(hub.scaleRule.CheckForScale(windowSize(), dpi, Qt.size(width, height)));
        // The hub makes the server selector for this height when it starts.
        hub.setStripHeight(strip.buttonRoom);
        forceActiveFocus();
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

        // The icon, the title and the badge from the left, the weather at
        // the right, each centred in the bar's height; sizes are rounded up
        // to whole pixels and places follow from them, as a row layout has it.
        Item {
            id: row
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingLarge
            anchors.rightMargin: Theme.spacingLarge

            readonly property int spacing: Theme.spacingMedium

            function middle(item: Item): real {
                return Math.round((height - item.height) / 2);
            }

            Text {
                id: homeIcon
                y: row.middle(homeIcon)
                width: Math.ceil(implicitWidth)
                height: Math.ceil(implicitHeight)
                font.family: Theme.iconFont
                font.pixelSize: 28
                text: Icons.home
                color: Theme.accent
            }

            Text {
                id: title
                objectName: "Title"
                // As wide as its text while there is room, narrower (cut)
                // when a large system font leaves none for the badge and
                // the weather: what the row's other items and gaps leave.
                readonly property real room: {
                    const badge = demoBadge.visible ? demoBadge.implicitWidth + row.spacing : 0;
                    const shown = weather.visible ? weather.implicitWidth + row.spacing : 0;
                    return row.width - homeIcon.implicitWidth - badge - shown - 2 * row.spacing;
                }
                x: homeIcon.width + row.spacing
                width: Math.ceil(Math.max(0, Math.min(implicitWidth, room)))
                height: row.height
                verticalAlignment: Text.AlignVCenter
                text: home.hub.title
                // A tap on it is a control: screen readers hear the title.
                Accessible.name: text
                font.pixelSize: Theme.fontTitle
                font.bold: true
                color: Theme.textPrimary
                elide: Text.ElideRight

                TapHandler {
                    onTapped: home.take(home.hub.scaleRule.TitleTap())
                }
            }

            Text {
                id: demoBadge
                objectName: "demoBadge"
                x: title.x + title.width + row.spacing
                y: row.middle(demoBadge)
                width: Math.ceil(implicitWidth)
                height: Math.ceil(implicitHeight)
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
                // Behind the text, as a label's background stands.
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.on
                }
            }

            WeatherStrip {
                id: weather
                x: row.width - width
                y: row.middle(weather)
                width: Math.ceil(implicitWidth)
                height: Math.ceil(implicitHeight)
                Keys.onTabPressed: walk.step(true)
                Keys.onBacktabPressed: walk.step(false)
                weather: home.hub.weather
            }
        }
    }

    // Made while the link is down, and by address: a first screen with the
    // link up never reads the banner's file.
    Loader {
        id: linkBanner
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        // A loader keeps the size of what it no longer holds.
        height: active ? implicitHeight : 0
        active: home.hub.linkDown
        Component.onCompleted: setSource(Qt.resolvedUrl("../common/LinkBanner.qml"), {
                "linkDown": true
            })
    }

    // Tab and Shift+Tab walk the controls in reading order: the header, the
    // server buttons, each tile's panel and buttons, the setup tile. A tile
    // out of view is made and brought in when the walk reaches it. Each
    // control hands its Tab here, before Qt's own order of the items takes it.
    Keys.onTabPressed: walk.step(true)
    Keys.onBacktabPressed: walk.step(false)

    QtObject {
        id: walk

        // Parts: 0 the header, 1 the selector, 2 + n tile n, then the setup tile.
        readonly property int parts: strip.count + 3

        function countOf(part: int): int {
            if (part === 0)
                return weather.visible ? 1 : 0;
            if (part === 1)
                return strip.headerItem ? strip.headerItem.selector.buttonCount : 0;
            if (part === parts - 1)
                return 1;
            const tile = home.hub.tiles.tileAt(part - 2);
            const panel = tile instanceof InternalGroupLocation && tile.hasThermostat ? 1 : 0;
            return tile ? panel + tile.locationCounter : 0;
        }

        // The part and control the focused item is, or null.
        function placeOf(item: Item): var {
            if (!item)
                return null;
            if (item === weather.item)
                return [0, 0];
            const selector = strip.headerItem ? strip.headerItem.selector : null;
            if (selector && selector.indexOf(item) >= 0)
                return [1, selector.indexOf(item)];
            if (strip.footerItem && item === strip.footerItem.setup)
                return [parts - 1, 0];
            for (let card = item.parent; card; card = card.parent) {
                if (card.objectName === "groupTile" && card.elementOf !== undefined)
                    return [2 + card.row, card.elementOf(item)];
            }
            return null;
        }

        function step(forward: bool): bool {
            const reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason;
            const from = placeOf(home.Window.activeFocusItem);
            let part = from ? from[0] : (forward ? 0 : parts - 1);
            let element = from ? from[1] + (forward ? 1 : -1) : (forward ? 0 : countOf(part) - 1);
            // Each part once at most, around to the start after the end.
            for (let passed = 0; passed <= parts; ++passed) {
                if (element >= 0 && element < countOf(part))
                    return focusOn(part, element, reason);
                part = (part + (forward ? 1 : parts - 1)) % parts;
                element = forward ? 0 : countOf(part) - 1;
            }
            return false;
        }

        function focusOn(part: int, element: int, reason: int): bool {
            // The keyboard brings the focus: the ring shows.
            if (part === 0) {
                (weather.item as ButtonBase).focusByKey(reason);
                return true;
            }
            let target = null;
            if (part === 1) {
                target = strip.headerItem.selector.buttonAt(element);
            } else if (part === parts - 1) {
                strip.positionViewAtEnd();
                target = strip.footerItem.setup;
            }
            if (target) {
                strip.bringIntoView(target.mapToItem(strip.contentItem, 0, 0).x, target.width);
                target.focusByKey(reason);
                return true;
            }
            const row = part - 2;
            strip.positionViewAtIndex(row, ListView.Contain);
            const card = strip.itemAtIndex(row);
            if (!card)
                return false;
            const place = card.placeOf(element);
            strip.bringIntoView(card.x + place.x, place.width);
            return card.focusOn(element, reason);
        }
    }

    // The strip's cards stand on a row that scrolls sideways; when they are
    // taller than the room, this scrolls it up and down.
    Flickable {
        id: scroller
        anchors.top: linkBanner.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: strip.height
        flickableDirection: Flickable.AutoFlickIfNeeded
        clip: true

        ListView {
            id: strip
            objectName: "GV"

            readonly property int margin: Theme.spacingLarge
            // The room the strip gives its tiles to lay out in.
            readonly property real roomHeight: Math.max(0, scroller.height - 2 * margin)
            // What of it a card's buttons get, below its title and above its
            // footer: the height the row rules are asked about, so that a card
            // laid out for it fits the strip, landscape or portrait.
            readonly property real buttonRoom: Math.max(0, roomHeight - Theme.tileTitleHeight - Theme.tileFooterHeight - Theme.spacingMedium)
            // The cards share one height, that of the fullest; a card never
            // cuts its content, the strip scrolls up and down instead. The
            // tiles' rows come from one layout of them all.
            readonly property int fullestRows: home.hub.tiles.fullestRows
            readonly property real fullestBlock: fullestRows > 0 ? fullestRows * (Theme.locationButtonHeight + Theme.tileGap) - (home.hub.tiles.fullestEndsInGap ? 0 : Theme.tileGap) : 0
            readonly property real tileHeight: Theme.tileTitleHeight + fullestBlock + Theme.tileFooterHeight + Theme.spacingMedium
            readonly property real cardHeight: Math.max(Theme.minimumCardHeight, count > 0 ? tileHeight : 0, headerItem ? headerItem.selector.naturalHeight : 0, footerItem ? footerItem.setup.naturalHeight : 0)
            // Short cards stand a little above the middle of the room.
            readonly property real cardTop: margin + Math.max(0, roomHeight - cardHeight) * 0.4
            // What the strip shows and keeps ready beside it.
            readonly property real shownFrom: contentX - cacheBuffer
            readonly property real shownTo: contentX + width + cacheBuffer

            // Scrolls as little as brings the span into view.
            function bringIntoView(left: real, span: real) {
                if (left < contentX + margin)
                    contentX = left - margin;
                else if (left + span > contentX + width - margin)
                    contentX = left + span - width + margin;
            }

            onButtonRoomChanged: home.hub.tiles.LayOut(buttonRoom)
            Component.onCompleted: home.hub.tiles.LayOut(buttonRoom)

            width: scroller.width
            height: Math.max(scroller.height, cardHeight + 2 * margin)
            orientation: ListView.Horizontal
            spacing: Theme.spacingMedium
            cacheBuffer: home.framed ? width : 0
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds

            header: Item {
                readonly property alias selector: selector
                width: strip.margin + selector.width + strip.spacing
                height: strip.height
                ServerSelector {
                    id: selector
                    x: strip.margin
                    y: strip.cardTop
                    height: strip.cardHeight
                    servers: home.hub.locationServers
                    onWalked: forward => walk.step(forward)
                }
            }

            model: home.hub.tiles
            delegate: GroupTile {
                required property int index
                readonly property int row: index
                hub: home.hub
                y: strip.cardTop
                height: strip.cardHeight
                shownFrom: strip.shownFrom - x
                shownTo: strip.shownTo - x
                onWalked: forward => walk.step(forward)
            }

            footer: Item {
                readonly property alias setup: setup
                width: strip.spacing + setup.width + strip.margin
                height: strip.height
                SetupTile {
                    id: setup
                    x: strip.spacing
                    y: strip.cardTop
                    height: strip.cardHeight
                    onClicked: home.hub.NavigatorSetupView()
                    Keys.onTabPressed: walk.step(true)
                    Keys.onBacktabPressed: walk.step(false)
                }
            }

            // On the view itself, above its content, as a scroll indicator
            // stands. It shows only while the strip moves: it is made, by
            // address, when the strip first moves.
            Loader {
                id: indicator
                parent: strip
                active: false
                Component.onCompleted: setSource(Qt.resolvedUrl("StripIndicator.qml"), {
                        "view": strip
                    })
            }
            onMovementStarted: indicator.active = true

            // A mouse wheel turns the strip sideways; a touchpad moves it by its
            // own pixels either way it is swiped.
            function turn(event: WheelEvent) {
                const pixels = event.pixelDelta.x !== 0 ? event.pixelDelta.x : event.pixelDelta.y;
                const degrees = Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y) ? event.angleDelta.x : event.angleDelta.y;
                const step = pixels !== 0 ? pixels : degrees / 120 * Theme.tileColumn;
                const end = Math.max(originX, originX + contentWidth - width);
                contentX = Math.min(end, Math.max(originX, contentX - step));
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
}
