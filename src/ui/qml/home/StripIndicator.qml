import QtQuick
import Dalvo

// The strip's scroll indicator, drawn as the controls' Basic style draws a
// horizontal one, made of Qt Quick alone: a thin bar at the bottom that
// shows while the strip moves and fades out after.
Item {
    id: indicator

    required property Flickable view
    readonly property real size: view.visibleArea.widthRatio
    readonly property real position: view.visibleArea.xPosition
    readonly property bool active: view.movingHorizontally

    readonly property int padding: 2
    readonly property real availableWidth: width - 2 * padding

    x: 0
    y: view.height - height
    width: view.width
    height: bar.implicitHeight + 2 * padding

    Rectangle {
        id: bar
        implicitHeight: 2
        x: indicator.padding + Math.max(0, Math.min(1 - indicator.size, indicator.position)) * indicator.availableWidth
        y: indicator.padding
        width: Math.min(1, indicator.size) * indicator.availableWidth
        height: implicitHeight
        // The Basic style's palette.mid.
        color: "#bdbdbd"
        visible: indicator.size < 1.0
        opacity: 0.0

        states: State {
            name: "active"
            when: indicator.active
            PropertyChanges {
                bar.opacity: 0.75
            }
        }

        transitions: [
            Transition {
                from: "active"
                SequentialAnimation {
                    PauseAnimation {
                        duration: 450
                    }
                    NumberAnimation {
                        target: bar
                        duration: 200
                        property: "opacity"
                        to: 0.0
                    }
                }
            }
        ]
    }
}
