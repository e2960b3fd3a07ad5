import QtQuick
import Vorlanex

// Lets its content come in, fading and rising 10 px with the smooth spring, min(index, 12) ×
// 0.04 s after it appears, so that a list's rows come in one after another. With reduce motion
// the content is there at once and never moves.
Item {
    id: appear
    property int index: 0
    property bool shown: false
    default property alias content: holder.data

    readonly property real contentOpacity: FlatKit.appearOpacity(shown, ThemeScope.reduceMotion)
    readonly property real contentOffset: FlatKit.appearOffset(shown, ThemeScope.reduceMotion)

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: appear.width
        height: appear.height
        opacity: appear.contentOpacity
        transform: Translate {
            y: appear.contentOffset
            Behavior on y {
                enabled: !appear.ThemeScope.reduceMotion
                SpringAnimation { spring: Motion.smooth.spring; damping: Motion.smooth.damping; epsilon: 0.01 }
            }
        }
        Behavior on opacity {
            enabled: !appear.ThemeScope.reduceMotion
            SpringAnimation { spring: Motion.smooth.spring; damping: Motion.smooth.damping; epsilon: 0.001 }
        }
    }
    Timer {
        id: delay
        interval: FlatKit.appearDelay(appear.index) * 1000
        onTriggered: appear.shown = true
    }
    Component.onCompleted: if (!shown) delay.start()
}
