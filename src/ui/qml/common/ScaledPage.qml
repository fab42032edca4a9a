import QtQuick
import Dalvo

// A screen that takes the client's common scale. What it shows goes into
// `content`, which is laid out at 1/scale of the page and scaled back up, so
// that a smaller scale shows more and still fills the page. A focus scope, as
// a page of the controls is, made of Qt Quick alone: the home screen is one,
// and its first frame loads none of the controls.
FocusScope {
    id: page

    required property MainView hub
    // Whether this screen asks the scale rule for a scale when it is made.
    property bool takesScale: true
    property real contentScale: 1
    default property alias content: frame.data

    // What stands behind the content, as a page's background; a screen may
    // give its own.
    property Item background: Rectangle {
        color: Theme.background
    }

    Item {
        id: frame
        width: page.width / page.contentScale
        height: page.height / page.contentScale
        scale: page.contentScale
        transformOrigin: Item.TopLeft
    }

    Component.onCompleted: {
        background.parent = page;
        background.z = -1;
        background.anchors.fill = page;
        if (!takesScale)
            return;
        const window = page.Window.window;
        const windowSize = window ? Qt.size(window.width, window.height) : Qt.size(-1, -1);
        const dpi = Screen.pixelDensity * 25.4;
        const chosen = hub.scaleRule.CheckForScale(windowSize, dpi, Qt.size(page.width, page.height));
        if (chosen > 0)
            contentScale = chosen;
    }
}
