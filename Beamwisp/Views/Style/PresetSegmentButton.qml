// Not bound: Qt 6.4 refuses to let a Loader make a bound component.
import QtQuick
import QtQuick.Templates as T
import QtQuick.Shapes
import Vorlanex
import Beamwisp

// One segment of a row of preset choices, as wide as it is laid out: the selected one raised on a
// white (dark: faint) shape in indigo, the others quiet until the pointer is over them. It shrinks
// slightly while pressed (dims instead under reduce motion); only the rounded shape takes clicks.
T.AbstractButton {
    id: segment
    property bool selected: false

    readonly property bool reduceMotion: ThemeScope.reduceMotion
    readonly property bool hovering: BeamStyle.presetSegmentHovers(hovered, enabled)
    readonly property var look: BeamStyle.presetSegment(selected, pressed, hovering, enabled, visualFocus,
                                                        ThemeScope.dark, ThemeScope.increasedContrast,
                                                        reduceMotion)
    readonly property var pressTiming: BeamStyle.presetSegmentPress(pressed, reduceMotion)
    readonly property font textFont: Typography.font("callout", true)

    hoverEnabled: true
    padding: 0
    implicitWidth: implicitContentWidth
    implicitHeight: Math.max(BeamStyle.segmentHeight, implicitContentHeight)
    font.family: textFont.family
    font.pixelSize: textFont.pixelSize
    font.letterSpacing: textFont.letterSpacing
    font.weight: look.semibold ? Font.DemiBold : Font.Medium
    scale: look.scale
    opacity: look.opacity
    containmentMask: shape
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checked: selected

    Behavior on scale {
        NumberAnimation {
            duration: segment.pressTiming.duration
            easing: segment.pressTiming.easing
        }
    }
    Behavior on opacity {
        NumberAnimation {
            duration: segment.pressTiming.duration
            easing: segment.pressTiming.easing
        }
    }

    contentItem: Text {
        text: segment.text
        font: segment.font
        color: segment.look.text
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Item {
        Loader {
            objectName: "shadow"
            anchors.fill: parent
            active: segment.look.shadow.isVisible
            sourceComponent: Component {
                SoftShadowOnly {
                    radius: BeamStyle.cornerRadius
                    shadow: segment.look.shadow
                }
            }
        }
        SoftSquircle {
            id: shape
            objectName: "fill"
            anchors.fill: parent
            containsMode: Shape.FillContains
            radius: BeamStyle.cornerRadius
            fillColor: segment.look.fill
        }
        SoftSquircle {
            objectName: "overlay"
            anchors.fill: parent
            visible: segment.look.overlay.visible
            radius: BeamStyle.cornerRadius
            inset: segment.look.overlay.width / 2
            strokeColor: segment.look.overlay.color
            strokeWidth: segment.look.overlay.width
        }
    }
}
