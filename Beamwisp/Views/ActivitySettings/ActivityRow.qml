import QtQuick
import QtQuick.Layouts
import Vorlanex

// One event of the history: its symbol, its line (cut at the end, whole in the tool tip) and when
// it happened.
RowLayout {
    id: row
    required property string symbol
    required property string line
    required property string date

    spacing: 8
    Accessible.role: Accessible.ListItem
    Accessible.name: line + ", " + date

    VorlanexSymbol {
        Layout.preferredWidth: 16
        name: row.symbol
        size: 12
        color: row.ThemeScope.colors.textSecondary
    }
    VorlanexText {
        id: lineText
        Layout.fillWidth: true
        text: row.line
        textStyle: "body"
        elide: Text.ElideRight
        maximumLineCount: 1
        TextFit.elides: true
        HoverHandler { id: hover }
        VorlanexToolTip {
            text: row.line
            visible: hover.hovered && lineText.truncated
        }
    }
    VorlanexText {
        Layout.leftMargin: 8
        text: row.date
        textStyle: "footnote"
        tabular: true
        color: row.ThemeScope.colors.textSecondary
    }
}
