import QtQuick
import Vorlanex

// How the glass kit animates a number: the curve of `role` (a spring over its settling time, or
// a timing curve; 0.15 s ease-in-out under reduce motion), as SoftGlass.animation gives it.
NumberAnimation {
    property int role: SoftMotionRole.Appear
    property bool reduceMotion: false

    readonly property var timing: SoftGlass.animation(role, reduceMotion)
    duration: timing.duration
    easing: timing.easing
}
