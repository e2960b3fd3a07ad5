import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex

// A settings row: a title, an optional second line, and a switch at the trailing edge.
RowLayout {
    id: row
    required property string title
    property string detail: ""
    property bool checked: false
    signal toggled(bool on)

    Layout.fillWidth: true
    spacing: 8

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        VorlanexText {
            Layout.fillWidth: true
            text: row.title
            textStyle: "body"
            wrapMode: Text.Wrap
        }
        VorlanexText {
            Layout.fillWidth: true
            visible: row.detail !== ""
            text: row.detail
            textStyle: "footnote"
            color: row.ThemeScope.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }
    QQC2.Switch {
        checked: row.checked
        Accessible.name: row.title
        onToggled: row.toggled(checked)
    }
}
