import QtQuick
import Vorlanex

// A number in tabular digits whose text rolls, up when it grows and down when it shrinks, with
// the smooth spring whenever the value changes. `format` makes the text of a value.
Item {
    id: roll
    property real value: 0
    property var format: function (value) { return String(value) }
    property string textStyle: "body"
    property color color: ThemeScope.colors.text

    property real shownValue: 0
    property bool ready: false
    property string leaving: ""
    property int direction: 0
    property real progress: 1

    implicitWidth: Math.max(current.implicitWidth, previous.implicitWidth)
    implicitHeight: current.implicitHeight
    clip: true

    onValueChanged: {
        if (!ready || value === shownValue)
            return
        direction = FlatKit.rollDirection(shownValue, value)
        leaving = current.text
        shownValue = value
        progress = 0
        rolling.restart()
    }

    Component.onCompleted: {
        shownValue = value
        ready = true
    }

    SpringAnimation {
        id: rolling
        target: roll
        property: "progress"
        to: 1
        spring: Motion.smooth.spring
        damping: Motion.smooth.damping
        epsilon: 0.001
    }

    VorlanexText {
        id: previous
        text: roll.leaving
        textStyle: roll.textStyle
        tabular: true
        color: roll.color
        visible: roll.progress < 1
        y: -roll.direction * roll.progress * roll.height
        opacity: 1 - roll.progress
    }
    VorlanexText {
        id: current
        objectName: "current"
        text: roll.format(roll.shownValue)
        textStyle: roll.textStyle
        tabular: true
        color: roll.color
        y: roll.direction * (1 - roll.progress) * roll.height
        opacity: roll.progress
    }
}
