pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Vorlanex

// The two-layer shadow of a squircle with the squircle's own area left empty, so that it can lie
// under a translucent surface without darkening it. The shape filled black gets the contact and
// then the ambient shadow; the result is drawn through the shape as an inverted mask, both
// reaching `shadow.maskOutset` beyond the item on every edge. Cached: drawn again only when the
// size or the shadow changes. Decoration only: no pointer events, nothing for accessibility.
Item {
    id: layer
    required property real radius
    required property var shadow  // SoftGlass.shadow(elevation, dark)

    readonly property real outset: shadow.maskOutset

    enabled: false
    Accessible.ignored: true

    // The source of the shadows and the mask that cuts the shape out of them.
    Item {
        id: shape
        x: -layer.outset
        y: -layer.outset
        width: layer.width + 2 * layer.outset
        height: layer.height + 2 * layer.outset
        visible: false
        SoftSquircle {
            x: layer.outset
            y: layer.outset
            width: layer.width
            height: layer.height
            radius: layer.radius
            fillColor: "black"
        }
    }
    DropShadow {
        id: contact
        anchors.fill: shape
        source: shape
        visible: false
        cached: true
        transparentBorder: false
        color: layer.shadow.contact.color
        radius: layer.shadow.contact.radius
        samples: 1 + 2 * Math.ceil(radius)
        verticalOffset: layer.shadow.contact.y
    }
    DropShadow {
        id: ambient
        anchors.fill: shape
        source: contact
        visible: false
        cached: true
        transparentBorder: false
        color: layer.shadow.ambient.color
        radius: layer.shadow.ambient.radius
        samples: 1 + 2 * Math.ceil(radius)
        verticalOffset: layer.shadow.ambient.y
    }
    OpacityMask {
        objectName: "shadowMask"
        anchors.fill: shape
        source: ambient
        maskSource: shape
        invert: true
        cached: true
    }
}
