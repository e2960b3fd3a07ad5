pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The "Notifications" and "When a Session Ends" sections of the Sessions tab, for its form. Every
// control writes its setting at once through the model; the hook's editor and the test's caption
// follow it.
ColumnLayout {
    id: sections
    objectName: "notificationSettingsSections"
    required property NotificationSettingsModel model

    readonly property var texts: model.texts

    Layout.fillWidth: true
    implicitWidth: 480
    spacing: 22

    Component.onCompleted: {
        sections.model.refreshPermission()
        sections.model.loadShortcutsIfNeeded()
    }
    // Settings changed elsewhere show when the program comes back to the front.
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive) sections.model.refreshPermission()
        }
    }

    SettingsSection {
        header: sections.texts.notifications
        SettingsRow {
            title: sections.texts.endingSoon
            description: sections.texts.endingSoonDetail
            BeamSwitch {
                checked: sections.model.endingSoon
                Accessible.name: sections.texts.endingSoon
                onToggled: sections.model.endingSoon = checked
            }
        }
        SettingsRow {
            title: sections.texts.reminder
            BeamSwitch {
                checked: sections.model.reminder
                Accessible.name: sections.texts.reminder
                onToggled: sections.model.reminder = checked
            }
        }
        SettingsRow {
            objectName: "reminderHoursRow"
            visible: sections.model.reminder
            title: sections.texts.reminderHours
            VorlanexComboBox {
                model: sections.model.reminderChoices
                currentIndex: sections.model.reminderIndex
                Accessible.name: sections.texts.reminderHours
                onActivated: index => sections.model.reminderIndex = index
            }
        }
        SettingsRow {
            title: sections.texts.safety
            BeamSwitch {
                checked: sections.model.safety
                Accessible.name: sections.texts.safety
                onToggled: sections.model.safety = checked
            }
        }
        SettingsRow {
            objectName: "deniedRow"
            visible: sections.model.denied
            title: sections.texts.deniedTitle
            description: sections.texts.deniedDetail
            VorlanexButton {
                visible: sections.model.canOpenSettings
                text: sections.texts.openSettings
                onClicked: sections.model.openSettings()
            }
        }
    }

    SettingsSection {
        id: sessionEnds
        // The two pickers, one under the other, take one width, so that their edges line up.
        readonly property real pickerWidth: Math.max(endActionPicker.implicitWidth, endHookPicker.implicitWidth)

        header: sections.texts.sessionEnds
        SettingsRow {
            title: sections.texts.endAction
            description: sections.texts.endActionDetail
            VorlanexComboBox {
                id: endActionPicker
                objectName: "endActionPicker"
                Layout.preferredWidth: sessionEnds.pickerWidth
                model: sections.model.endActionChoices
                currentIndex: sections.model.endActionIndex
                Accessible.name: sections.texts.endAction
                onActivated: index => sections.model.endActionIndex = index
            }
        }
        SettingsRow {
            title: sections.texts.endHook
            description: sections.model.endHookNote
            VorlanexComboBox {
                id: endHookPicker
                objectName: "endHookPicker"
                Layout.preferredWidth: sessionEnds.pickerWidth
                model: sections.model.endHookChoices
                currentIndex: sections.model.endHookIndex
                Accessible.name: sections.texts.endHook
                onActivated: index => sections.model.endHookIndex = index
            }
        }
        SettingsRow {
            visible: sections.model.editor === "shortcutField" || sections.model.editor === "shortcutPicker"
            title: sections.texts.shortcut
            VorlanexTextField {
                objectName: "shortcutField"
                visible: sections.model.editor === "shortcutField"
                Layout.preferredWidth: 220
                text: sections.model.endShortcut
                placeholderText: sections.texts.shortcutPlaceholder
                Accessible.name: sections.texts.shortcut
                onTextEdited: sections.model.endShortcut = text
            }
            VorlanexComboBox {
                objectName: "shortcutPicker"
                visible: sections.model.editor === "shortcutPicker"
                model: sections.model.shortcutChoices
                currentIndex: sections.model.shortcutIndex
                Accessible.name: sections.texts.shortcut
                onActivated: index => sections.model.endShortcut = sections.model.shortcutChoices[index]
            }
        }
        ColumnLayout {
            objectName: "commandEditor"
            visible: sections.model.editor === "command"
            Layout.fillWidth: true
            spacing: 4
            VorlanexTextField {
                objectName: "commandField"
                Layout.fillWidth: true
                text: sections.model.commandDraft
                placeholderText: sections.texts.commandPlaceholder
                font: Typography.font("mono")
                Accessible.name: sections.texts.command
                onTextEdited: sections.model.commandDraft = text
                onActiveFocusChanged: sections.model.commandFocused = activeFocus
                onAccepted: sections.model.commitCommand()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                VorlanexText {
                    objectName: "commandCaption"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 8
                    text: sections.model.caption
                    textStyle: "footnote"
                    color: sections.ThemeScope.colors.textSecondary
                    wrapMode: Text.Wrap
                }
                VorlanexBusyIndicator {
                    visible: sections.model.testing
                    running: visible
                    implicitWidth: 16
                    implicitHeight: 16
                }
                VorlanexButton {
                    objectName: "runNowButton"
                    text: sections.texts.runNow
                    enabled: sections.model.runNowEnabled
                    VorlanexToolTip {
                        text: sections.texts.runNowHelp
                        visible: parent.hovered
                    }
                    onClicked: sections.model.runNow()
                }
            }
        }
    }
}
