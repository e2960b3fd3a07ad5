pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Qt5Compat.GraphicalEffects
import Vorlanex

// The flat kit's card: a rounded white (or 0x27272A) surface with a hairline that, when it
// lifts, rises 2 px under the pointer with a stronger border.
QQC2.Pane {
    id: card
    property bool lifts: true
    property real inset: 16

    readonly property bool dark: ThemeScope.dark
    readonly property bool high: ThemeScope.increasedContrast
    readonly property bool lifted: hovered && lifts

    hoverEnabled: lifts
    padding: inset
    transform: Translate {
        y: card.lifted && !card.ThemeScope.reduceMotion ? -2 : 0
        Behavior on y {
            enabled: !card.ThemeScope.reduceMotion
            SpringAnimation { spring: Motion.snappy.spring; damping: Motion.snappy.damping; epsilon: 0.01 }
        }
    }

    background: Rectangle {
        radius: 18
        color: Flat.card(card.dark)
        border.width: card.high ? 1 : Flat.hairlineWidth
        border.color: card.lifted ? Flat.hairlineHover(card.dark, card.high) : Flat.hairline(card.dark, card.high)
        layer.enabled: true
        layer.effect: DropShadow {
            verticalOffset: 1
            radius: 2
            samples: 5
            color: Qt.rgba(0, 0, 0, card.dark ? 0.2 : 0.04)
        }
    }
}
