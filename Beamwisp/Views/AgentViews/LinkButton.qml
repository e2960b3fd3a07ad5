import QtQuick
import QtQuick.Templates as T
import Vorlanex

// A button drawn as a link: the theme's accent as text, underlined while hovered.
T.AbstractButton {
    id: link
    property string textStyle: "callout"
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: link.text
    contentItem: VorlanexText {
        id: label
        text: link.text
        textStyle: link.textStyle
        font.underline: link.hovered
        color: link.ThemeScope.colors.accentText
    }
}
