pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The "Notifications" and "When a Session Ends" sections of the Sessions tab. Every control writes
// its setting at once through the model; the hook's editor and the test's caption follow it.
ColumnLayout {
    id: sections
    objectName: "notificationSettingsSections"
    required property NotificationSettingsModel model

    readonly property var texts: model.texts

    implicitWidth: 480
    spacing: 8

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

    VorlanexText {
        text: sections.texts.notifications
        textStyle: "headline"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    SettingSwitch {
        title: sections.texts.endingSoon
        detail: sections.texts.endingSoonDetail
        checked: sections.model.endingSoon
        onToggled: on => sections.model.endingSoon = on
    }
    SettingSwitch {
        title: sections.texts.reminder
        checked: sections.model.reminder
        onToggled: on => sections.model.reminder = on
    }
    RowLayout {
        objectName: "reminderHoursRow"
        visible: sections.model.reminder
        spacing: 8
        VorlanexText {
            Layout.fillWidth: true
            text: sections.texts.reminderHours
            textStyle: "body"
        }
        QQC2.ComboBox {
            model: sections.model.reminderChoices
            currentIndex: sections.model.reminderIndex
            Accessible.name: sections.texts.reminderHours
            onActivated: index => sections.model.reminderIndex = index
        }
    }
    SettingSwitch {
        title: sections.texts.safety
        checked: sections.model.safety
        onToggled: on => sections.model.safety = on
    }
    RowLayout {
        objectName: "deniedRow"
        visible: sections.model.denied
        spacing: 8
        VorlanexSymbol {
            name: "exclamationmark.triangle.fill"
            color: "#FF9500"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            VorlanexText {
                Layout.fillWidth: true
                text: sections.texts.deniedTitle
                textStyle: "body"
                wrapMode: Text.Wrap
            }
            VorlanexText {
                Layout.fillWidth: true
                text: sections.texts.deniedDetail
                textStyle: "footnote"
                color: sections.ThemeScope.colors.textSecondary
                wrapMode: Text.Wrap
            }
        }
        QQC2.Button {
            visible: sections.model.canOpenSettings
            text: sections.texts.openSettings
            onClicked: sections.model.openSettings()
        }
    }

    VorlanexText {
        Layout.topMargin: 12
        text: sections.texts.sessionEnds
        textStyle: "headline"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    RowLayout {
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            VorlanexText {
                text: sections.texts.endAction
                textStyle: "body"
            }
            VorlanexText {
                Layout.fillWidth: true
                text: sections.texts.endActionDetail
                textStyle: "footnote"
                color: sections.ThemeScope.colors.textSecondary
                wrapMode: Text.Wrap
            }
        }
        QQC2.ComboBox {
            objectName: "endActionPicker"
            model: sections.model.endActionChoices
            currentIndex: sections.model.endActionIndex
            Accessible.name: sections.texts.endAction
            onActivated: index => sections.model.endActionIndex = index
        }
    }
    RowLayout {
        spacing: 8
        VorlanexText {
            Layout.fillWidth: true
            text: sections.texts.endHook
            textStyle: "body"
        }
        QQC2.ComboBox {
            objectName: "endHookPicker"
            model: sections.model.endHookChoices
            currentIndex: sections.model.endHookIndex
            Accessible.name: sections.texts.endHook
            onActivated: index => sections.model.endHookIndex = index
        }
    }
    RowLayout {
        visible: sections.model.editor === "shortcutField" || sections.model.editor === "shortcutPicker"
        spacing: 8
        VorlanexText {
            Layout.fillWidth: true
            text: sections.texts.shortcut
            textStyle: "body"
        }
        QQC2.TextField {
            objectName: "shortcutField"
            visible: sections.model.editor === "shortcutField"
            Layout.preferredWidth: 220
            text: sections.model.endShortcut
            placeholderText: sections.texts.shortcutPlaceholder
            Accessible.name: sections.texts.shortcut
            onTextEdited: sections.model.endShortcut = text
        }
        QQC2.ComboBox {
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
        QQC2.TextField {
            id: commandField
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
            QQC2.BusyIndicator {
                visible: sections.model.testing
                running: visible
                implicitWidth: 16
                implicitHeight: 16
            }
            QQC2.Button {
                objectName: "runNowButton"
                text: sections.texts.runNow
                enabled: sections.model.runNowEnabled
                QQC2.ToolTip.visible: hovered
                QQC2.ToolTip.text: sections.texts.runNowHelp
                onClicked: sections.model.runNow()
            }
        }
    }
}
