import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The small "xmark" button that dismisses a row or a card.
T.AbstractButton {
    id: dismiss
    objectName: "dismiss"
    implicitWidth: 16
    implicitHeight: 16
    Accessible.role: Accessible.Button
    Accessible.name: "Dismiss"
    VorlanexToolTip {
        text: "Dismiss"
        visible: parent.hovered
    }
    contentItem: VorlanexSymbol {
        name: "xmark"
        size: 9
        color: dismiss.hovered ? dismiss.ThemeScope.colors.text : dismiss.ThemeScope.colors.textSecondary
    }
}
