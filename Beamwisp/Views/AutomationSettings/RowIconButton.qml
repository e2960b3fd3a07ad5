pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Vorlanex

// The small borderless symbol button at the end of a settings row: the whole 20 × 20 frame takes
// the click; `label` is what screen readers say and the tooltip. Dimmed and deaf while disabled,
// its label still readable.
QQC2.AbstractButton {
    id: button
    required property string symbol
    required property string label

    implicitWidth: 20
    implicitHeight: 20
    padding: 0
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: label
    VorlanexToolTip {
        text: label
        visible: hover.hovered && label !== ""
    }

    // The tooltip shows over a disabled button too, as a disabled control still explains itself.
    HoverHandler {
        id: hover
        enabled: true
    }
    contentItem: Item {
        VorlanexSymbol {
            objectName: "symbol"
            anchors.centerIn: parent
            name: button.symbol
            size: 13
            color: button.enabled ? button.ThemeScope.colors.textSecondary : button.ThemeScope.colors.textTertiary
            opacity: button.enabled ? 1 : 0.6
        }
    }
    background: Rectangle {
        radius: 4
        color: "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: button.ThemeScope.colors.accent
    }
}
