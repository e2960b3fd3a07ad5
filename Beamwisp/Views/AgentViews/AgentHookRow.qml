pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex

// One hook target: its status icon, name and where its file lives, a spinner while an operation
// runs, and its buttons.
RowLayout {
    id: hookRow
    objectName: "agentHookRow"
    required property var row  // a row of AgentHooksSectionModel
    signal connectClicked()
    signal disconnectClicked()

    spacing: 8
    VorlanexToolTip {
        text: hookRow.row.toolTip
        visible: hover.hovered
    }
    HoverHandler { id: hover }

    function tint(name) {
        switch (name) {
        case "tertiary": return hookRow.ThemeScope.colors.textTertiary
        case "green": return Qt.rgba(0.204, 0.78, 0.349, 1)
        case "orange": return BeamStyle.ember
        case "systemOrange": return Qt.rgba(1, 0.584, 0, 1)
        default: return hookRow.ThemeScope.colors.textSecondary
        }
    }

    VorlanexSymbol {
        Layout.preferredWidth: 16
        name: hookRow.row.symbol
        size: 12
        color: hookRow.tint(hookRow.row.tint)
        Accessible.ignored: true
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Accessible.role: Accessible.StaticText
        Accessible.name: hookRow.row.name + ", " + hookRow.row.detail
        Accessible.description: hookRow.row.statusWord
        VorlanexText {
            Layout.fillWidth: true
            text: hookRow.row.name
            Accessible.ignored: true
        }
        VorlanexText {
            Layout.fillWidth: true
            text: hookRow.row.detail
            textStyle: "footnote"
            color: hookRow.ThemeScope.colors.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideMiddle
            Accessible.ignored: true
        }
    }
    VorlanexBusyIndicator {
        visible: hookRow.row.working
        running: visible
        Layout.preferredWidth: 16
        Layout.preferredHeight: 16
    }
    Repeater {
        model: hookRow.row.buttons
        VorlanexButton {
            required property var modelData
            objectName: "hookButton"
            text: modelData.title
            enabled: modelData.enabled
            VorlanexToolTip {
                text: modelData.help
                visible: parent.hovered && modelData.help !== ""
            }
            onClicked: modelData.action === "connect" ? hookRow.connectClicked() : hookRow.disconnectClicked()
        }
    }
}
