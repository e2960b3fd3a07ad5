import QtQuick
import Vorlanex

// A check mark that pops in when `trigger` changes and fades 1.2 s later; invisible at first.
Item {
    id: pop
    property int trigger: 0
    property color color: Flat.accent

    readonly property bool shown: popState.shown

    implicitWidth: 18
    implicitHeight: 18
    Accessible.ignored: true

    CheckPopState {
        id: popState
        trigger: pop.trigger
    }
    Component.onCompleted: popState.appear()

    VorlanexSymbol {
        anchors.centerIn: parent
        name: "checkmark.circle.fill"
        size: 18
        color: pop.color
        scale: FlatKit.checkScale(pop.shown)
        opacity: FlatKit.checkOpacity(pop.shown)
        Behavior on scale {
            enabled: !pop.ThemeScope.reduceMotion
            SpringAnimation {
                spring: pop.shown ? Motion.bouncy.spring : Motion.smooth.spring
                damping: pop.shown ? Motion.bouncy.damping : Motion.smooth.damping
                epsilon: 0.001
            }
        }
        Behavior on opacity {
            enabled: !pop.ThemeScope.reduceMotion
            SpringAnimation {
                spring: pop.shown ? Motion.bouncy.spring : Motion.smooth.spring
                damping: pop.shown ? Motion.bouncy.damping : Motion.smooth.damping
                epsilon: 0.001
            }
        }
    }
}
