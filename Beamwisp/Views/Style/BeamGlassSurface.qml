// Not bound: Qt 6.4 refuses to let a Loader make a bound component.
import QtQuick
import Vorlanex
import Beamwisp

// The floating glass surface behind its content, which it neither pads nor resizes: the fill
// casting two soft shadows, then the content, then the edge line inside the shape.
Item {
    id: surface
    property real cornerRadius: 0
    default property alias content: body.data

    readonly property var look: BeamStyle.glassSurface(ThemeScope.dark, ThemeScope.increasedContrast,
                                                       ThemeScope.reduceTransparency)

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    Loader {
        objectName: "shadow"
        anchors.fill: parent
        active: surface.look.shadow.isVisible
        sourceComponent: Component {
            SoftShadowOnly {
                radius: surface.cornerRadius
                shadow: surface.look.shadow
            }
        }
    }
    SoftSquircle {
        objectName: "fill"
        anchors.fill: parent
        radius: surface.cornerRadius
        fillColor: surface.look.fill
    }
    Item {
        id: body
        anchors.fill: parent
    }
    SoftSquircle {
        objectName: "edge"
        anchors.fill: parent
        enabled: false
        Accessible.ignored: true
        radius: surface.cornerRadius
        inset: surface.look.edge.width / 2
        strokeColor: surface.look.edge.color
        strokeWidth: surface.look.edge.width
    }
}
