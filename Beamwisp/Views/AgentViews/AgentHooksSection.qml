pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// "Connect Agents": a row per hook target, the result or failure of the last operation under its
// target, a footer that explains the feature, and the changes sheet while a diff is open.
ColumnLayout {
    id: section
    objectName: "agentHooksSection"
    required property AgentHooksSectionModel model

    spacing: 8

    VorlanexText {
        text: section.model.title
        textStyle: "headline"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Repeater {
        model: section.model.rows
        ColumnLayout {
            id: target
            required property var modelData
            Layout.fillWidth: true
            spacing: 4
            AgentHookRow {
                Layout.fillWidth: true
                row: target.modelData
                onConnectClicked: section.model.connectTarget(target.modelData.id)
                onDisconnectClicked: section.model.disconnectTarget(target.modelData.id)
            }
            AgentHookErrorRow {
                Layout.fillWidth: true
                visible: target.modelData.error !== ""
                message: target.modelData.error
                onDismissClicked: section.model.dismiss()
            }
            AgentHookResultRow {
                Layout.fillWidth: true
                visible: target.modelData.error === "" && !!target.modelData.result
                result: target.modelData.result ?? ({summary: "", show: false, undo: false, backup: false})
                onShowClicked: section.model.showChanges()
                onUndoClicked: section.model.undo()
                onRevealClicked: section.model.revealBackup()
                onDismissClicked: section.model.dismiss()
            }
        }
    }
    RowLayout {
        spacing: 8
        VorlanexText {
            Layout.fillWidth: true
            text: section.model.footer
            textStyle: "footnote"
            color: section.ThemeScope.colors.textSecondary
            wrapMode: Text.Wrap
        }
        LinkButton {
            objectName: "showBackups"
            text: "Show Backups"
            textStyle: "footnote"
            onClicked: section.model.showBackups()
        }
    }
    Binding {
        target: section.model
        property: "increasedContrast"
        value: section.ThemeScope.increasedContrast
    }
    VorlanexDialog {
        id: sheet
        objectName: "changesSheet"
        modal: true
        visible: section.model.changesShown
        padding: 16
        closePolicy: QQC2.Popup.CloseOnEscape
        onClosed: section.model.closeChanges()
        contentItem: AgentHookChangesSheet {
            model: section.model
            onDone: sheet.close()
        }
    }
}
