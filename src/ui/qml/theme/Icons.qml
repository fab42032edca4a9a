pragma Singleton
import QtQuick

// Code points of the icon font, named by what they show.
QtObject {
    readonly property string light: "\uF335"
    readonly property string lightOff: "\uF336"
    readonly property string outlet: "\uF427"
    readonly property string dimmer: "\uF0DF"
    readonly property string valve: "\uF58C"
    readonly property string blinds: "\uF0AC"
    readonly property string garageDoor: "\uF299"
    readonly property string event: "\uF4CE"
    readonly property string thermostat: "\uF50F"
    readonly property string home: "\uF2DC"
    readonly property string server: "\uF48D"
    readonly property string settings: "\uF493"
    readonly property string back: "\uF04D"
    readonly property string add: "\uF415"
    readonly property string remove: "\uF1C0"
    readonly property string save: "\uF193"
    readonly property string edit: "\uF3EB"
    readonly property string info: "\uF2FD"
    readonly property string log: "\uF18D"
    readonly property string fan: "\uF210"
    readonly property string heat: "\uF238"
    readonly property string camera: "\uF5A0"
}
