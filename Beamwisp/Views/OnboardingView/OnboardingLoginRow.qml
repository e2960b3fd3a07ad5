import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// Launch at login on the welcome page: the switch, and under it what to do while the desktop waits
// for approval, else the message of the last failed change. Reads the login item when it appears.
ColumnLayout {
    id: row
    required property LoginItem item
    required property string title
    required property string approval

    spacing: 4
    Component.onCompleted: row.item.refresh()

    RowLayout {
        Layout.fillWidth: true
        VorlanexText {
            Layout.fillWidth: true
            text: row.title
        }
        BeamSwitch {
            objectName: "loginSwitch"
            checked: row.item.isEnabled
            text: row.title
            Accessible.name: row.title
            onToggled: row.item.setEnabled(checked)
        }
    }
    VorlanexText {
        objectName: "caption"
        Layout.fillWidth: true
        visible: text !== ""
        text: row.item.requiresApproval ? row.approval : row.item.errorMessage
        textStyle: "footnote"
        wrapMode: Text.WordWrap
        color: row.ThemeScope.colors.textSecondary
    }
}
