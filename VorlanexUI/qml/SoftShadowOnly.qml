pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex

// The two-layer shadow of a squircle with the squircle's own area left empty, so that it can lie
// under a translucent surface without darkening it (SoftShadowBlurs draws it). An edge that falls
// between pixels (a curved corner, a card placed at half a pixel) is partly masked: what shows
// there is shadow, never the black shape. The blurs are made the first time the layer shows, and
// kept: a layer that stays hidden (the shadow of a button that is not prominent, a pill drawn
// only under reduce motion) costs neither the effects' module nor their shaders. Decoration
// only: no pointer events, nothing for accessibility.
Item {
    id: layer
    required property real radius
    required property var shadow  // SoftGlass.shadow(elevation, dark)

    function makeBlursOnceShown() {
        if (visible && blurs.status === Loader.Null)
            blurs.setSource("SoftShadowBlurs.qml", {
                                "radius": Qt.binding(() => layer.radius),
                                "shadow": Qt.binding(() => layer.shadow)
                            })
    }

    enabled: false
    Accessible.ignored: true
    Component.onCompleted: makeBlursOnceShown()
    onVisibleChanged: makeBlursOnceShown()

    Loader {
        id: blurs
        anchors.fill: parent
    }
}
