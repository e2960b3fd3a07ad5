import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The Automation tab: the automatic-mode switch, the rules, the quick rules, then the agents and
// scheduled-runs sections where the program runs them. A rule is edited in a sheet of its own,
// which the model shows; should it fail to, a sheet over the tab offers a way out.
SettingsForm {
    id: tab
    required property AutomationSettingsModel model

    SettingsSection {
        AutomaticModeToggle {
            title: tab.model.automaticTitle
            setting: tab.model.automatic
        }
    }

    SettingsSection {
        objectName: "rules"
        header: "Rules"
        footer: tab.model.showsRulesCaption
                ? "Rules keep your computer awake while their conditions are true, like when it's docked at your desk."
                : ""

        Repeater {
            model: tab.model.ruleRows
            RuleRow {
                required property var modelData
                objectName: "ruleRow"
                rule: modelData
                onToggled: enabled => tab.model.setRuleEnabled(modelData.id, enabled)
                onEdit: tab.model.editRule(modelData.id)
                onRemove: tab.model.removeRule(modelData.id)
            }
        }
        TrailingRow {
            VorlanexButton {
                id: addRule
                objectName: "addRule"
                text: "Add Rule"
                Accessible.role: Accessible.ButtonMenu
                onClicked: addMenu.popup(addRule, addRule.width - addMenu.width, addRule.height)
            }
        }
        VorlanexMenu {
            id: addMenu
            objectName: "addRuleMenu"
            VorlanexMenuItem {
                objectName: "dockedAtDesk"
                text: "Docked at Desk"
                onTriggered: tab.model.addDockedAtDesk()
            }
            VorlanexMenuItem {
                objectName: "officeHours"
                text: "Office Hours"
                onTriggered: tab.model.addOfficeHours()
            }
            VorlanexMenuSeparator {}
            VorlanexMenuItem {
                objectName: "customRule"
                text: "Custom Rule…"
                onTriggered: tab.model.startCustomRule()
            }
        }
    }

    QuickRulesSection {
        model: tab.model.quickRules
    }

    Loader {
        objectName: "agentsSection"
        Layout.fillWidth: true
        active: tab.model.sections.agents !== undefined
        visible: active
        sourceComponent: AgentsSettingsSection {
            model: tab.model.sections.agents
            hooks: tab.model.sections.agentHooks
            events: tab.model.sections.eventHooks
        }
    }
    Loader {
        objectName: "scheduledRunsSection"
        Layout.fillWidth: true
        active: tab.model.sections.scheduledRuns !== undefined
        visible: active
        sourceComponent: ScheduledRunsSection {
            model: tab.model.sections.scheduledRuns
        }
    }

    // Where the editor's own sheet could not be shown: modal while the rule is edited, with only a
    // way out (Cancel, Escape).
    VorlanexPopup {
        id: sheet
        objectName: "editorSheet"
        parent: QQC2.Overlay.overlay
        anchors.centerIn: parent
        width: parent ? Math.min(parent.width - 40, 520) : 520
        height: parent ? Math.min(parent.height - 40, Math.max(160, cancel.implicitHeight + 2 * padding)) : 160
        padding: 20
        modal: true
        focus: true
        visible: tab.model.isEditing && !tab.model.editorShown
        closePolicy: QQC2.Popup.CloseOnEscape
        onClosed: if (tab.model.isEditing) tab.model.cancelEditing()
        background: Rectangle {
            radius: 12
            color: tab.ThemeScope.colors.background
            border.width: 1
            border.color: tab.ThemeScope.colors.separator
        }
        VorlanexButton {
            id: cancel
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: "Cancel"
            onClicked: tab.model.cancelEditing()
        }
    }
}
