pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One event: what runs (nothing, a shortcut or a shell command) and, under it, the command or
// shortcut field, or the shortcut picker once the names are listed. The field's text is stored
// on Return and when it loses focus.
ColumnLayout {
    id: hook
    required property EventHookRowModel row

    spacing: 8

    SettingsRow {
        title: hook.row.title
        description: hook.row.kindNote
        VorlanexComboBox {
            objectName: "kindPicker"
            model: hook.row.kindChoices
            currentIndex: hook.row.kindIndex
            Accessible.name: hook.row.title
            onActivated: index => hook.row.kindIndex = index
        }
    }
    RowLayout {
        objectName: "fieldRow"
        Layout.fillWidth: true
        visible: hook.row.editor === "field"
        spacing: 12
        VorlanexText {
            text: hook.row.fieldLabel
        }
        VorlanexTextField {
            objectName: "field"
            Layout.fillWidth: true
            text: hook.row.draft
            placeholderText: hook.row.fieldPrompt
            font: Typography.font(hook.row.fieldStyle)
            Accessible.name: hook.row.fieldLabel
            onTextEdited: hook.row.draft = text
            onActiveFocusChanged: hook.row.focused = activeFocus
            onAccepted: hook.row.commitDraft()
        }
    }
    SettingsRow {
        objectName: "pickerRow"
        visible: hook.row.editor === "picker"
        title: hook.row.pickerLabel
        VorlanexComboBox {
            objectName: "shortcutPicker"
            model: hook.row.shortcutChoices
            currentIndex: hook.row.shortcutIndex
            Accessible.name: hook.row.pickerLabel
            onActivated: index => hook.row.chooseShortcut(index)
        }
    }
}
