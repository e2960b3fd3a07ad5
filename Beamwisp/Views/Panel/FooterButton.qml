import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorlanex

// A quiet button of the panel's footer: symbol and title in the secondary colour, the primary one
// under the pointer, over a faint wash that darkens while pressed.
T.AbstractButton {
    id: button
    required property string symbol
    readonly property color ink: hovered ? ThemeScope.colors.text : ThemeScope.colors.textSecondary

    hoverEnabled: true
    padding: 0
    leftPadding: 8
    rightPadding: 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(24, implicitContentHeight)
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: SoftSquircle {
        objectName: "wash"
        radius: 6
        fillColor: Qt.rgba(button.ThemeScope.colors.text.r, button.ThemeScope.colors.text.g,
                           button.ThemeScope.colors.text.b, button.pressed ? 0.12 : button.hovered ? 0.07 : 0)
    }
    contentItem: RowLayout {
        spacing: 4
        VorlanexSymbol {
            // At its size: a symbol's own implicit size is the larger one it is drawn at.
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            name: button.symbol
            size: 12
            color: button.ink
            Accessible.ignored: true
        }
        VorlanexText {
            text: button.text
            textStyle: "callout"
            color: button.ink
            Accessible.ignored: true
        }
    }
}
