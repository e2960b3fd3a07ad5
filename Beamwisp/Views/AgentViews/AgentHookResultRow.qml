import QtQuick
import QtQuick.Layouts
import Vorlanex

// What the last operation did: its sentence and a dismiss button, and for a change that altered
// the file the links to its diff, its undo and its backup.
ColumnLayout {
    id: resultRow
    objectName: "agentHookResultRow"
    required property var result  // "summary", "show", "undo", "backup"
    signal showClicked()
    signal undoClicked()
    signal revealClicked()
    signal dismissClicked()

    spacing: 4

    RowLayout {
        spacing: 8
        VorlanexSymbol {
            name: "checkmark"
            size: 11
            color: resultRow.ThemeScope.colors.textSecondary
            Accessible.ignored: true
        }
        VorlanexText {
            Layout.fillWidth: true
            text: resultRow.result.summary
            textStyle: "callout"
            wrapMode: Text.Wrap
        }
        DismissButton { onClicked: resultRow.dismissClicked() }
    }
    RowLayout {
        visible: resultRow.result.show
        Layout.leftMargin: 20
        spacing: 12
        LinkButton { text: "Show Changes…"; onClicked: resultRow.showClicked() }
        LinkButton { visible: resultRow.result.undo; text: "Undo"; onClicked: resultRow.undoClicked() }
        LinkButton { visible: resultRow.result.backup; text: "Show Backup"; onClicked: resultRow.revealClicked() }
    }
}
