pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex

// The glass kit's reaction to the pointer around its content: `lift` grows it to `liftScale`
// (kept within 1 … 1.02), `fill` shows a rounded wash of `radius` behind it, `liftAndFill` both,
// scaled together. Only while `isEnabled`; the pointer is followed either way, so enabling it
// under the pointer shows the effect at once. Under reduce motion nothing scales and the wash
// fades over 0.15 s. Neither changes the layout: the wash takes the content's bounds and the
// scale is a drawing transform.
Item {
    id: hover
    property int effect: SoftHoverEffect.Lift
    property real liftScale: SoftGlass.motion.maxHoverScale
    property real radius: 0
    property bool isEnabled: true
    default property alias content: body.data

    readonly property bool hovering: tracker.hovered
    readonly property bool reduceMotion: ThemeScope.reduceMotion
    readonly property var look: SoftGlass.hoverLook(effect, liftScale, radius, hovering, isEnabled, ThemeScope.dark,
                                                    ThemeScope.increasedContrast, reduceMotion)

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    HoverHandler {
        id: tracker
    }
    Item {
        id: lifted
        anchors.fill: parent
        scale: hover.look.scale
        Behavior on scale {
            SoftNumberAnimation {
                role: SoftMotionRole.Hover
                reduceMotion: hover.reduceMotion
            }
        }
        SoftSquircle {
            objectName: "wash"
            anchors.fill: parent
            visible: hover.look.hasWash
            radius: hover.look.washRadius
            fillColor: hover.look.wash
            opacity: hover.look.washOpacity
            Behavior on opacity {
                SoftNumberAnimation {
                    role: SoftMotionRole.Hover
                    reduceMotion: hover.reduceMotion
                }
            }
        }
        Item {
            id: body
            anchors.fill: parent
        }
    }
}
