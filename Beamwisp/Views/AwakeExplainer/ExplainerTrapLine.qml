import QtQuick
import QtQuick.Layouts
import Vorlanex

// One thing that may still put the computer to sleep: its symbol in a 16-wide column, then its
// sentence, which wraps onto further lines rather than being cut.
RowLayout {
    id: line
    required property var trap  // "id", "symbol" and "text"

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: line.trap.text

    VorlanexSymbol {
        Layout.preferredWidth: 16
        Layout.alignment: Qt.AlignTop
        size: 11
        name: line.trap.symbol
        color: line.ThemeScope.colors.textSecondary
    }
    VorlanexText {
        Layout.fillWidth: true
        text: line.trap.text
        textStyle: "subheadline"
        color: line.ThemeScope.colors.textSecondary
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
