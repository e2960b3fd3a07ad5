pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Vorlanex

// The two-layer shadow of a squircle with the squircle's own area left empty, so that it can lie
// under a translucent surface without darkening it. The shape filled black is blurred once for
// the contact and once for the ambient shadow, each moved down and as strong as its colour; the
// two, and never the shape itself, are drawn through the shape as an inverted mask, all reaching
// `shadow.maskOutset` beyond the item on every edge. An edge that falls between pixels (a curved
// corner, a card placed at half a pixel) is partly masked: what shows there is shadow, never the
// black shape. Cached: drawn again only when the size or the shadow changes. Decoration only: no
// pointer events, nothing for accessibility.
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
    Item {
        id: shadows
        anchors.fill: shape
        visible: false
        GaussianBlur {
            objectName: "contact"
            y: layer.shadow.contact.y
            width: parent.width
            height: parent.height
            source: shape
            cached: true
            transparentBorder: false
            radius: layer.shadow.contact.radius
            samples: 1 + 2 * Math.ceil(radius)
            opacity: layer.shadow.contact.color.a
        }
        GaussianBlur {
            objectName: "ambient"
            y: layer.shadow.ambient.y
            width: parent.width
            height: parent.height
            source: shape
            cached: true
            transparentBorder: false
            radius: layer.shadow.ambient.radius
            samples: 1 + 2 * Math.ceil(radius)
            opacity: layer.shadow.ambient.color.a
        }
    }
    OpacityMask {
        objectName: "shadowMask"
        anchors.fill: shape
        source: shadows
        maskSource: shape
        invert: true
        cached: true
    }
}
