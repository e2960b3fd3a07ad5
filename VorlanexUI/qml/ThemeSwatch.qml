pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Vorlanex

// One theme as a small card in its own colours, with its name under it.
T.AbstractButton {
    id: swatch
    required property string name
    required property bool selected
    required property color cardColor
    required property color chipColor
    required property color linesColor
    required property color accentColor

    implicitWidth: 104  // the narrowest column the appearance grid gives a swatch; it takes what it is given
    implicitHeight: card.height + 6 + label.implicitHeight
    hoverEnabled: true
    Accessible.name: name
    Accessible.selectable: true
    Accessible.selected: selected

    contentItem: Item {
        Rectangle {
            id: card
            width: parent.width
            height: 58
            radius: 8
            color: swatch.cardColor
            border.width: swatch.selected ? 2 : 1
            border.color: swatch.selected ? swatch.ThemeScope.colors.accent
                                          : Qt.rgba(swatch.ThemeScope.colors.text.r, swatch.ThemeScope.colors.text.g, swatch.ThemeScope.colors.text.b, 0.12)

            Column {
                x: 8
                y: 8
                spacing: 4
                Rectangle { width: 34; height: 4; radius: 2; color: Qt.rgba(swatch.linesColor.r, swatch.linesColor.g, swatch.linesColor.b, 0.85) }
                Rectangle { width: 48; height: 4; radius: 2; color: Qt.rgba(swatch.linesColor.r, swatch.linesColor.g, swatch.linesColor.b, 0.4) }
                Row {
                    spacing: 4
                    Rectangle { width: 30; height: 14; radius: 3; color: swatch.chipColor }
                    Rectangle { width: 18; height: 14; radius: 3; color: swatch.accentColor }
                }
            }
        }
        VorlanexText {
            id: label
            anchors.top: card.bottom
            anchors.topMargin: 6
            width: parent.width
            textStyle: "caption"
            text: swatch.name
            elide: Text.ElideRight
            color: swatch.selected ? swatch.ThemeScope.colors.text : swatch.ThemeScope.colors.textSecondary
        }
    }
}
