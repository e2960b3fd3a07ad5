pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The flat kit's button: quiet (a soft fill with a hairline) or prominent (the accent's solid
// colour, white text, two shadows).
T.AbstractButton {
    id: button
    property bool prominent: false
    property color accent: Flat.accent

    readonly property bool dark: ThemeScope.dark
    readonly property bool high: ThemeScope.increasedContrast
    readonly property bool hot: hovered && enabled
    readonly property bool bordered: !prominent || high

    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14
    topPadding: 7
    bottomPadding: 7
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.family: "DejaVu Sans"
    font.pixelSize: 13
    font.weight: Font.Medium
    opacity: enabled ? 1 : 0.45
    scale: pressed && !ThemeScope.reduceMotion ? 0.97 : 1
    Behavior on scale {
        enabled: !button.ThemeScope.reduceMotion
        SpringAnimation { spring: Motion.snappy.spring; damping: Motion.snappy.damping; epsilon: 0.001 }
    }

    contentItem: Text {
        text: button.text
        font: button.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.prominent ? "white" : button.ThemeScope.colors.text
    }

    background: Rectangle {
        radius: 9
        color: button.prominent ? button.accent : Flat.quiet(button.dark, button.hot)
        // Only an enabled prominent button stands off the page.
        SoftShadowOnly {
            objectName: "shadow"
            anchors.fill: parent
            z: -1
            visible: button.prominent && button.enabled
            radius: 9
            shadow: Flat.shadow(button.dark)
        }
        border.width: button.bordered ? (button.high ? 1 : Flat.hairlineWidth) : 0
        border.color: Flat.hairline(button.dark, button.high)
        Rectangle {
            anchors.fill: parent
            radius: 9
            color: "white"
            opacity: button.prominent && button.hot && !button.high ? 0.1 : 0
        }
    }
}
