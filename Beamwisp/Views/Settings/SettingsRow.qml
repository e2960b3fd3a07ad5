pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex

// A labelled row of a settings section: the title, a description line under it (red while it
// warns), and the row's controls at its trailing edge.
RowLayout {
    id: row
    property string title
    property string description
    property bool warning: false
    default property alias trailing: controls.data

    Layout.fillWidth: true
    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        VorlanexText {
            objectName: "title"
            Layout.fillWidth: true
            visible: row.title !== ""
            text: row.title
            wrapMode: Text.Wrap
        }
        VorlanexText {
            objectName: "description"
            Layout.fillWidth: true
            visible: row.description !== ""
            text: row.description
            textStyle: "footnote"
            color: row.warning ? row.ThemeScope.colors.criticalText : row.ThemeScope.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }
    RowLayout {
        id: controls
        Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
        spacing: 8
    }
}
