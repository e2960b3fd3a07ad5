// Not bound: Qt 6.4 refuses to let a Loader make a bound component.
import QtQuick
import Vorlanex

// An opaque card behind its content: the card colour (or `fill`), the shadow of its elevation
// and the solid surface's hairline, padded by `padding` on every edge. Never a material, and
// reduce transparency changes nothing.
Item {
    id: card
    property real radius: SoftGlass.radius.card
    property real padding: SoftGlass.spacing.m
    property var fill: undefined  // a colour; undefined: the palette's card colour
    property int elevation: SoftElevation.Card
    default property alias content: body.data

    readonly property bool dark: ThemeScope.dark
    readonly property var shadow: SoftGlass.shadow(elevation, dark)

    implicitWidth: body.childrenRect.width + 2 * padding
    implicitHeight: body.childrenRect.height + 2 * padding

    Loader {
        objectName: "shadow"
        anchors.fill: parent
        active: card.shadow.isVisible
        sourceComponent: Component {
            SoftShadowOnly {
                radius: card.radius
                shadow: card.shadow
            }
        }
    }
    SoftSquircle {
        objectName: "surface"
        anchors.fill: parent
        radius: card.radius
        fillColor: card.fill === undefined ? SoftGlass.cardSurface(card.dark) : card.fill
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.margins: card.padding
    }
    SoftHairlineOverlay {
        anchors.fill: parent
        radius: card.radius
        hairline: SoftGlass.hairline(SoftSurfaceKind.Solid, card.dark, card.ThemeScope.increasedContrast)
    }
}
