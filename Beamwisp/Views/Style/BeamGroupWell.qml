pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex
import Beamwisp

// The quiet well behind a group of rows, which it neither pads nor resizes: the track fill (the
// hover fill while a hoverable well is under the pointer), the content, and one edge line.
Item {
    id: well
    property real radius: 12
    property bool hoverable: false
    default property alias content: body.data

    readonly property bool hovering: BeamStyle.groupWellHovers(hoverable, pointer.hovered)
    readonly property var look: BeamStyle.groupWell(hoverable, hovering, ThemeScope.dark,
                                                    ThemeScope.increasedContrast)
    readonly property var timing: BeamStyle.groupWellAnimation(ThemeScope.reduceMotion)

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    HoverHandler {
        id: pointer
    }
    SoftSquircle {
        objectName: "fill"
        anchors.fill: parent
        radius: well.radius
        fillColor: well.look.fill
        Behavior on fillColor {
            ColorAnimation {
                duration: well.timing.duration
                easing: well.timing.easing
            }
        }
    }
    Item {
        id: body
        anchors.fill: parent
    }
    SoftSquircle {
        objectName: "edge"
        anchors.fill: parent
        visible: well.look.edge.visible
        enabled: false
        Accessible.ignored: true
        radius: well.radius
        inset: well.look.edge.width / 2
        strokeColor: well.look.edge.color
        strokeWidth: well.look.edge.width
    }
}
