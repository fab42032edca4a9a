import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Dalvo

// A screen that takes the client's common scale. What it shows goes into
// `content`, which is laid out at 1/scale of the page and scaled back up, so
// that a smaller scale shows more and still fills the page. The page's
// template with the sizes the controls' Basic style gives a page: the home
// screen is one, and its first frame loads no style.
T.Page {
    id: page

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding, implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0) + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    required property MainView hub
    // Whether this screen asks the scale rule for a scale when it is made.
    property bool takesScale: true
    property real contentScale: 1
    default property alias content: frame.data

    background: Rectangle {
        color: Theme.background
    }

    Item {
        id: frame
        width: page.availableWidth / page.contentScale
        height: page.availableHeight / page.contentScale
        scale: page.contentScale
        transformOrigin: Item.TopLeft
    }

    Component.onCompleted: {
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
