import QtQuick
import QtQuick.Layouts
import Vorlanex

// A skipped safety pause and when it ends: "Safety pause skipped until 17:30".
RowLayout {
    id: note
    required property string text

    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    VorlanexSymbol {
        name: "exclamationmark.shield"
        size: 12
        color: note.ThemeScope.colors.textSecondary
        Accessible.ignored: true
    }
    VorlanexText {
        Layout.fillWidth: true
        text: note.text
        textStyle: "subheadline"
        color: note.ThemeScope.colors.textSecondary
        wrapMode: Text.WordWrap
        Accessible.ignored: true
    }
}
