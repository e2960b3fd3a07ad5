import QtQuick
import Vorlanex

// A symbol of the onboarding in the theme's icon colour (else its accent), centred in a square,
// on the theme's rounded tile when it has one.
Item {
    id: icon
    property string systemImage
    property string textStyle: "title3"
    property real size: 28
    property VorlanexOnboardingTheme theme: VorlanexOnboardingTheme {}

    implicitWidth: size
    implicitHeight: size
    // A line of body text beside the icon, aligned on its baseline, sits on the icon's middle.
    baselineOffset: size / 2 + 5
    Accessible.ignored: true

    SoftSquircle {
        objectName: "tile"
        anchors.fill: parent
        visible: icon.theme.iconTile !== null
        radius: icon.theme.iconTileRadius
        fillColor: icon.theme.iconTile ?? "transparent"
    }
    VorlanexSymbol {
        anchors.centerIn: parent
        name: icon.systemImage
        size: Typography.lineHeight(icon.textStyle)
        color: icon.theme.icon ?? icon.theme.accent
    }
}
