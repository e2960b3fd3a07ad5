// Not bound: Qt 6.4 refuses to let a Loader make a bound component.
import QtQuick
import Vorlanex

// A glass panel behind its content, which it neither pads nor clips. Without a backdrop blur
// the material is the surface colour, translucent by `material`, over the shadow-only layer
// (left out when the elevation casts none), with `tint` washed over it; under reduce
// transparency it is the opaque surface colour with its shadow, whatever the material and tint.
// The hairline of its kind lies on top. There is no liquid glass on this system, so
// `interactive` changes nothing and a subtree refusing liquid glass
// (ThemeScope.softGlassAllowsLiquidGlass) looks the same.
Item {
    id: panel
    required property real radius
    property int elevation: SoftElevation.Panel
    property int material: SoftGlassMaterial.Regular
    property color tint: "transparent"  // transparent: no tint
    property bool interactive: false
    default property alias content: body.data

    readonly property bool dark: ThemeScope.dark
    readonly property int kind: SoftGlass.surfaceKind(ThemeScope.reduceTransparency, SoftGlass.isLiquidGlassAvailable,
                                                      ThemeScope.softGlassAllowsLiquidGlass)
    readonly property var shadow: SoftGlass.shadow(elevation, dark)

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    Loader {
        objectName: "shadow"
        anchors.fill: parent
        active: panel.shadow.isVisible
        sourceComponent: Component {
            SoftShadowOnly {
                radius: panel.radius
                shadow: panel.shadow
            }
        }
    }
    SoftSquircle {
        objectName: "surface"
        anchors.fill: parent
        radius: panel.radius
        fillColor: panel.kind === SoftSurfaceKind.Solid ? SoftGlass.solidSurface(panel.dark)
                                                        : SoftGlass.materialFill(panel.material, panel.dark)
    }
    SoftSquircle {
        objectName: "tint"
        anchors.fill: parent
        visible: panel.kind !== SoftSurfaceKind.Solid && panel.tint.a > 0
        radius: panel.radius
        fillColor: SoftGlass.tint(panel.tint)
    }
    Item {
        id: body
        anchors.fill: parent
    }
    SoftHairlineOverlay {
        anchors.fill: parent
        radius: panel.radius
        hairline: SoftGlass.hairline(panel.kind, panel.dark, panel.ThemeScope.increasedContrast)
    }
}
