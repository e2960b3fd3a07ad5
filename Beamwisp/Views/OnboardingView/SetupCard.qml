pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Vorlanex
import Beamwisp

// One starting setup as a glass card: its symbol and a check circle, its title and what it does.
// The chosen card has an indigo edge, an indigo symbol and a filled check. The whole card takes
// clicks and lifts slightly under the pointer. At least 104 high; in a row it takes the row's
// height.
QQC2.AbstractButton {
    id: card
    required property var setup  // {title, detail, symbol, selected}
    readonly property bool selected: setup.selected

    implicitWidth: 150
    implicitHeight: Math.max(104, content.implicitHeight + 24)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    containmentMask: shape
    Accessible.role: Accessible.Button
    Accessible.name: setup.title + ", " + setup.detail
    Accessible.checkable: true
    Accessible.checked: selected
    Keys.onSpacePressed: card.clicked()

    background: SoftHover {
        effect: SoftHoverEffect.Lift
        liftScale: 1.02
        radius: 16
        SoftGlassCard {
            anchors.fill: parent
            radius: 16
            padding: 0
            elevation: SoftElevation.Card
        }
        SoftSquircle {
            id: shape
            objectName: "selection"
            anchors.fill: parent
            radius: 16
            visible: card.selected
            inset: 0.75
            strokeColor: BeamStyle.indigo
            strokeWidth: 1.5
        }
        SoftSquircle {
            objectName: "focusRing"
            anchors.fill: parent
            anchors.margins: -3
            radius: 19
            visible: card.visualFocus
            strokeColor: card.ThemeScope.colors.accent
            strokeWidth: 2
        }
    }

    // A positioner, so the card's height follows its wrapped texts.
    contentItem: Item {
        Column {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4
            Item {
                width: parent.width
                height: 20
                VorlanexSymbol {
                    objectName: "symbol"
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.setup.symbol
                    size: 17
                    color: card.selected ? BeamStyle.indigo : card.ThemeScope.colors.textSecondary
                }
                VorlanexSymbol {
                    objectName: "check"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.selected ? "checkmark.circle.fill" : "circle"
                    size: 14
                    color: card.selected ? BeamStyle.indigo : card.ThemeScope.colors.textTertiary
                }
            }
            VorlanexText {
                width: parent.width
                text: card.setup.title
                textStyle: "headline"
                wrapMode: Text.WordWrap
            }
            VorlanexText {
                width: parent.width
                text: card.setup.detail
                textStyle: "subheadline"
                wrapMode: Text.WordWrap
                color: card.ThemeScope.colors.textSecondary
            }
        }
    }
}
