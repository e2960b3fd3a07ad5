pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One rule of the list: its switch, its name over its conditions' summary (a click edits it), and
// its edit and remove buttons, both also in its context menu.
RowLayout {
    id: row
    required property var rule  // a row of AutomationSettingsModel.ruleRows
    signal toggled(bool enabled)
    signal edit
    signal remove

    Layout.fillWidth: true
    spacing: 8

    BeamSwitch {
        objectName: "enabled"
        checked: row.rule.enabled
        Accessible.name: row.rule.enabledLabel
        onToggled: row.toggled(checked)
    }
    QQC2.AbstractButton {
        id: label
        objectName: "editArea"
        Layout.fillWidth: true
        focusPolicy: Qt.TabFocus
        padding: 0
        Accessible.name: row.rule.name
        Accessible.description: "Edit rule"
        onClicked: row.edit()
        contentItem: ColumnLayout {
            spacing: 2
            VorlanexText {
                objectName: "name"
                Layout.fillWidth: true
                text: row.rule.name
                elide: Text.ElideRight
                color: row.rule.enabled ? row.ThemeScope.colors.text : row.ThemeScope.colors.textSecondary
            }
            VorlanexText {
                objectName: "summary"
                Layout.fillWidth: true
                text: row.rule.summary
                textStyle: "footnote"
                color: row.ThemeScope.colors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        background: Rectangle {
            radius: 4
            color: "transparent"
            border.width: label.visualFocus ? 2 : 0
            border.color: row.ThemeScope.colors.accent
        }
        VorlanexToolTip {
            text: row.rule.summary
            visible: parent.hovered
        }
    }
    RowIconButton {
        objectName: "editButton"
        symbol: "pencil"
        label: row.rule.editLabel
        onClicked: row.edit()
    }
    RowIconButton {
        objectName: "removeButton"
        symbol: "minus.circle"
        label: row.rule.removeLabel
        onClicked: row.remove()
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    VorlanexMenu {
        id: menu
        VorlanexMenuItem {
            text: "Edit Rule…"
            onTriggered: row.edit()
        }
        VorlanexMenuSeparator {}
        VorlanexMenuItem {
            text: "Remove Rule"
            onTriggered: row.remove()
        }
    }
}
