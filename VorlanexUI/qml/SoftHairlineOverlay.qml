pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex

// The lines around a glass surface, laid over it: the inner one within the shape's edge, the
// outer one just outside it. Decoration only: no pointer events, nothing for accessibility.
Item {
    id: overlay
    required property real radius
    required property var hairline  // SoftGlass.hairline(kind, dark, increasedContrast)

    enabled: false
    Accessible.ignored: true

    SoftSquircle {
        objectName: "inner"
        anchors.fill: parent
        visible: overlay.hairline.hasInner
        radius: overlay.radius
        inset: overlay.hairline.width / 2
        strokeColor: overlay.hairline.inner
        strokeWidth: overlay.hairline.width
    }
    SoftSquircle {
        objectName: "outer"
        anchors.fill: parent
        visible: overlay.hairline.hasOuter
        radius: overlay.radius
        inset: -overlay.hairline.width / 2
        strokeColor: overlay.hairline.outer
        strokeWidth: overlay.hairline.width
    }
}
