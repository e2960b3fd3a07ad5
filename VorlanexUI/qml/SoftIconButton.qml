pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Shapes
import Vorlanex

// The glass kit's compact icon button: the symbol `symbol` in a circle of `diameter`, or in a
// rounded square when `cornerRadius` is 0 or more. Its neutral wash shows under the pointer and
// while pressed, and at rest too with `showsRestingFill`; it shrinks slightly while pressed
// (not under reduce motion) and is faded when disabled. `text` is its accessible name, `help`
// the tip shown under the pointer (none when empty). The whole shape, and only it, takes clicks.
QQC2.AbstractButton {
    id: button
    property real diameter: SoftGlass.size.iconButton
    property real cornerRadius: -1  // below 0: a circle
    property bool showsRestingFill: false
    property string symbol: ""
    property string help: ""

    readonly property bool reduceMotion: ThemeScope.reduceMotion
    readonly property var look: SoftGlass.iconButtonLook(diameter, cornerRadius, showsRestingFill, pressed, hovered,
                                                         enabled, ThemeScope.dark, ThemeScope.increasedContrast,
                                                         reduceMotion)
    readonly property var pressTiming: SoftGlass.pressAnimation(pressed, reduceMotion)
    readonly property var hoverTiming: SoftGlass.hoverChangeAnimation()

    hoverEnabled: true
    padding: 0
    implicitWidth: diameter
    implicitHeight: diameter
    scale: look.scale
    opacity: look.opacity
    containmentMask: shape
    Accessible.role: Accessible.Button
    Accessible.name: text
    VorlanexToolTip {
        text: help
        visible: help !== "" && parent.hovered
    }

    Behavior on scale {
        NumberAnimation {
            duration: button.pressTiming.duration
            easing: button.pressTiming.easing
        }
    }

    contentItem: Item {
        Image {
            objectName: "glyph"
            anchors.centerIn: parent
            sourceSize: Qt.size(16, 16)
            source: button.symbol === "" ? "" : Symbols.url(button.symbol, button.look.foreground)
        }
    }

    background: Item {
        SoftSquircle {
            id: shape
            objectName: "fill"
            anchors.fill: parent
            containsMode: Shape.FillContains
            radius: button.look.radius
            // No fill is the fill's colour at nothing, so that it fades rather than darkens.
            fillColor: button.look.hasFill ? button.look.fill
                                           : Qt.rgba(button.look.foreground.r, button.look.foreground.g,
                                                     button.look.foreground.b, 0)
            Behavior on fillColor {
                ColorAnimation {
                    duration: button.hoverTiming.duration
                    easing: button.hoverTiming.easing
                }
            }
        }
    }
}
