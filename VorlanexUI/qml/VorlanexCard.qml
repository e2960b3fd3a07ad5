pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The flat kit's card: a rounded white (or 0x27272A) surface with a hairline and two shadows
// that, when it lifts, rises 2 px under the pointer with a stronger border.
T.Pane {
    id: card
    property bool lifts: true
    property real inset: 16

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    readonly property bool dark: ThemeScope.dark
    readonly property bool high: ThemeScope.increasedContrast
    readonly property bool lifted: hovered && lifts

    hoverEnabled: lifts
    padding: inset
    property real lift: lifted && !ThemeScope.reduceMotion ? -2 : 0
    Behavior on lift {
        enabled: !card.ThemeScope.reduceMotion
        SpringAnimation { spring: Motion.snappy.spring; damping: Motion.snappy.damping; epsilon: 0.01 }
    }
    transform: Translate { y: card.lift }

    background: Rectangle {
        radius: 18
        color: Flat.card(card.dark)
        border.width: card.high ? 1 : Flat.hairlineWidth
        border.color: card.lifted ? Flat.hairlineHover(card.dark, card.high) : Flat.hairline(card.dark, card.high)
        SoftShadowOnly {
            objectName: "shadow"
            anchors.fill: parent
            z: -1
            radius: 18
            shadow: Flat.shadow(card.dark)
        }
    }
}
