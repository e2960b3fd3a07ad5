import QtQuick
import Vorlanex

// One direction of the glass kit's appear transition, for a view's insertion or (`removal`) its
// removal: in, a fade in with a grow from 96 % about the centre; out, a fade out with a shrink to
// 97 %, after which the view is hidden; a plain fade both ways under `reduceMotion`. Callers put
// one of each among their own transitions (of states, or a view's add and remove), with `target`
// the item that comes and goes (none: the items the transition is run for), and choose the
// animation in `timing`: by default the appear spring in and the 0.2 s ease-out dismissal out.
Transition {
    id: transition
    property bool removal: false
    property bool reduceMotion: false
    property Item target: null
    property var timing: SoftGlass.animation(removal ? SoftMotionRole.Dismiss : SoftMotionRole.Appear, reduceMotion)

    readonly property var change: SoftGlass.appearTransition(removal, reduceMotion)

    SequentialAnimation {
        PropertyAction {
            targets: transition.target ? [transition.target] : []
            property: "visible"
            value: true
        }
        ParallelAnimation {
            NumberAnimation {
                targets: transition.target ? [transition.target] : []
                property: "opacity"
                from: transition.change.fromOpacity
                to: transition.change.toOpacity
                duration: transition.timing.duration
                easing: transition.timing.easing
            }
            NumberAnimation {
                targets: transition.target ? [transition.target] : []
                property: "scale"
                from: transition.change.fromScale
                to: transition.change.toScale
                duration: transition.timing.duration
                easing: transition.timing.easing
            }
        }
        PropertyAction {
            targets: transition.target ? [transition.target] : []
            property: "visible"
            value: !transition.removal
        }
    }
}
