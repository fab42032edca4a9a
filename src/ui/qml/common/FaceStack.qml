import QtQuick
import Dalvo

// The faces of the open screens over one another, the home screen at the
// bottom. The stack view, and with it the controls' module, is made at the
// first push: the first frame shows the home screen alone.
Item {
    id: stack

    // The bottom face, a child of the stack until the stack view is made.
    required property Item home
    // The stack view once it is made, untyped: its type is the controls'.
    readonly property var view: loader.item
    readonly property int depth: view ? view.depth : 1
    readonly property bool busy: view ? view.busy : false

    function push(face: url, properties: var) {
        if (!view)
            loader.setSource(Qt.resolvedUrl("FaceStackView.qml"), {
                    "initialItem": home
                });
        view.push(face, properties);
    }

    function pop() {
        if (view)
            view.pop();
    }

    Loader {
        id: loader
        anchors.fill: parent
    }
}
