pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// Launch at login: the switch, and under it either what to do while the desktop waits for
// approval or the message of the last failed change.
ColumnLayout {
    id: toggle
    required property LoginItem item
    required property string title

    Layout.fillWidth: true
    spacing: 4
    Component.onCompleted: toggle.item.refresh()

    SettingsRow {
        title: toggle.title
        BeamSwitch {
            objectName: "loginSwitch"
            checked: toggle.item.isEnabled
            Accessible.name: toggle.title
            onToggled: toggle.item.setEnabled(checked)
        }
    }
    RowLayout {
        objectName: "approval"
        visible: toggle.item.requiresApproval
        spacing: 8
        VorlanexText {
            text: "Allow Beamwisp in your desktop's startup applications."
            textStyle: "footnote"
            color: toggle.ThemeScope.colors.textSecondary
        }
        LinkButton {
            text: "Open Startup Applications"
            textStyle: "footnote"
            onClicked: toggle.item.openSettings()
        }
    }
    SettingsCaption {
        objectName: "error"
        visible: !toggle.item.requiresApproval && text !== ""
        text: toggle.item.errorMessage
    }
}
