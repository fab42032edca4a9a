import QtQuick
import QtQuick.Templates as T

// A button of the first screen: the button's template with the sizes the
// controls' Basic style gives it, so that the first frame loads no style.
T.AbstractButton {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
}
