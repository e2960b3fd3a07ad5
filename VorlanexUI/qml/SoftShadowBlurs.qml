pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Vorlanex

// What a shown SoftShadowOnly draws: the shape filled black is blurred once for the contact and
// once for the ambient shadow, each moved down and as strong as its colour; the two, and never
// the shape itself, are drawn through the shape as an inverted mask, all reaching
// `shadow.maskOutset` beyond the item on every edge. Cached: drawn again only when the size or
// the shadow changes.
Item {
    id: blurs
    required property real radius
    required property var shadow  // SoftGlass.shadow(elevation, dark)

    readonly property real outset: shadow.maskOutset

    // The source of the shadows and the mask that cuts the shape out of them.
    Item {
        id: shape
        x: -blurs.outset
        y: -blurs.outset
        width: blurs.width + 2 * blurs.outset
        height: blurs.height + 2 * blurs.outset
        visible: false
        SoftSquircle {
            x: blurs.outset
            y: blurs.outset
            width: blurs.width
            height: blurs.height
            radius: blurs.radius
            fillColor: "black"
        }
    }
    Item {
        id: shadows
        anchors.fill: shape
        visible: false
        GaussianBlur {
            objectName: "contact"
            y: blurs.shadow.contact.y
            width: parent.width
            height: parent.height
            source: shape
            cached: true
            transparentBorder: false
            radius: blurs.shadow.contact.radius
            samples: 1 + 2 * Math.ceil(radius)
            opacity: blurs.shadow.contact.color.a
        }
        GaussianBlur {
            objectName: "ambient"
            y: blurs.shadow.ambient.y
            width: parent.width
            height: parent.height
            source: shape
            cached: true
            transparentBorder: false
            radius: blurs.shadow.ambient.radius
            samples: 1 + 2 * Math.ceil(radius)
            opacity: blurs.shadow.ambient.color.a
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
