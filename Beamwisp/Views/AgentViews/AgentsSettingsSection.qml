pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// "Coding Agents", then the agent hooks while the feature is on, then "Run on Events". Everything
// under the first switch shows only while it is on; the sessions and choices are the watch's.
ColumnLayout {
    id: agents
    objectName: "agentsSettingsSection"
    required property AgentsSettingsSectionModel model
    required property AgentHooksSectionModel hooks
    required property EventHooksSectionModel events

    readonly property var texts: model.texts
    readonly property bool on: model.enabled.value === true
    // "Each Agent" starts closed.
    property bool eachAgentOpen: false

    Layout.fillWidth: true
    implicitWidth: 480
    spacing: 22

    SettingsSection {
        header: agents.texts.title
        SettingsToggleRow {
            objectName: "enabledRow"
            title: agents.texts.enabled
            description: agents.texts.enabledDetail
            setting: agents.model.enabled
        }
        SettingsRow {
            objectName: "cooldownRow"
            visible: agents.on
            title: agents.texts.cooldown
            description: agents.texts.cooldownDetail
            VorlanexComboBox {
                objectName: "cooldownPicker"
                model: agents.model.cooldownChoices
                currentIndex: agents.model.cooldownIndex
                Accessible.name: agents.texts.cooldown
                onActivated: index => agents.model.cooldownIndex = index
            }
        }
        SettingsToggleRow {
            objectName: "notifyRow"
            visible: agents.on
            title: agents.texts.notify
            description: agents.texts.notifyDetail
            setting: agents.model.notify
        }
        SettingsToggleRow {
            objectName: "recapRow"
            visible: agents.on
            title: agents.texts.recap
            description: agents.texts.recapDetail
            setting: agents.model.recap
        }
        ColumnLayout {
            objectName: "sessions"
            Layout.fillWidth: true
            visible: agents.on
            spacing: 6
            Repeater {
                model: agents.model.sessions
                AgentSessionRow {
                    required property var modelData
                    Layout.fillWidth: true
                    session: modelData
                }
            }
            VorlanexText {
                objectName: "noSessions"
                visible: agents.model.sessions.length === 0
                text: agents.texts.noSessions
                color: agents.ThemeScope.colors.textSecondary
            }
        }
        ColumnLayout {
            objectName: "eachAgent"
            Layout.fillWidth: true
            visible: agents.on
            spacing: 8
            QQC2.AbstractButton {
                objectName: "eachAgentToggle"
                Layout.fillWidth: true
                text: agents.texts.eachAgent
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.description: agents.eachAgentOpen ? "Expanded" : "Collapsed"
                onClicked: agents.eachAgentOpen = !agents.eachAgentOpen
                contentItem: RowLayout {
                    spacing: 6
                    VorlanexSymbol {
                        name: agents.eachAgentOpen ? "chevron.down" : "chevron.right"
                        size: 10
                        color: agents.ThemeScope.colors.textSecondary
                    }
                    VorlanexText {
                        Layout.fillWidth: true
                        text: agents.texts.eachAgent
                    }
                }
                background: Rectangle {
                    color: "transparent"
                    radius: 4
                    border.width: parent.visualFocus ? 2 : 0
                    border.color: agents.ThemeScope.colors.accent
                }
            }
            Repeater {
                model: agents.eachAgentOpen ? agents.model.trackingRows : []
                AgentTrackingRow {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    row: modelData
                    choices: agents.model.trackingChoices
                    onChosen: index => agents.model.setTracking(modelData.id, index)
                }
            }
        }
    }
    AgentHooksSection {
        Layout.fillWidth: true
        visible: agents.on
        model: agents.hooks
    }
    EventHooksSection {
        model: agents.events
    }
}
