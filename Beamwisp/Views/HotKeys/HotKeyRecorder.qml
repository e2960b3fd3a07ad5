pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex

// The row that records one target's global shortcut: its title and any warning under it, then the
// suggestion, the record button and the clear button, as its model decides. Where the title has no
// room beside the buttons with the suggestion shown, the buttons go under it, still at the trailing
// edge, whether the suggestion shows or not: setting a shortcut keeps the row's shape.
GridLayout {
    id: row
    required property QtObject model  // HotKeyRecorderModel
    readonly property real widestButtons: buttons.implicitWidth
                                          + (suggestion.visible || offered.text === "" ? 0
                                                                                      : offered.implicitWidth + buttons.spacing)

    columns: title.implicitWidth + columnSpacing + widestButtons <= width ? 2 : 1
    columnSpacing: 4
    rowSpacing: 4
    Component.onDestruction: row.model.stopRecording()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        // Takes the room the buttons leave, so that they keep to the trailing edge.
        VorlanexText {
            id: title
            Layout.fillWidth: true
            text: row.model.title
            color: row.ThemeScope.colors.text
        }
        RowLayout {
            visible: row.model.warning !== ""
            spacing: 4
            VorlanexText {
                text: "\u26A0"  // the warning triangle
                textStyle: "caption"
                color: row.ThemeScope.colors.criticalText
                Accessible.ignored: true
            }
            VorlanexText {
                Layout.fillWidth: true
                Layout.maximumWidth: 280  // a long warning wraps under the title
                text: row.model.warning
                textStyle: "caption"
                color: row.ThemeScope.colors.criticalText
                wrapMode: Text.Wrap
            }
        }
    }

    // The suggestion as it would show, measured only.
    VorlanexButton {
        id: offered
        visible: false
        text: row.model.offeredSuggestionText
    }
    RowLayout {
        id: buttons
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
        spacing: 4

        VorlanexButton {
            id: suggestion
            visible: row.model.showsSuggestion
            text: row.model.suggestionText
            VorlanexToolTip {
                text: row.model.suggestionToolTip
                visible: parent.hovered
            }
            onClicked: row.model.useSuggestion()
        }

        VorlanexButton {
            objectName: "record"
            // One width for every recorder, whatever it shows, so that recorders one under the other
            // line up; a longer shortcut widens its own.
            Layout.preferredWidth: Math.max(150, implicitWidth)
            text: row.model.recordButtonText
            font: {
                const callout = Typography.font("callout")
                callout.weight = Font.Medium
                return callout
            }
            VorlanexToolTip {
                text: row.model.recordButtonToolTip
                visible: parent.hovered
            }
            onClicked: row.model.toggleRecording()
        }

        // Keeps its room while there is nothing to clear, so the record button stays in its column.
        VorlanexButton {
            objectName: "clear"
            enabled: row.model.showsClearButton
            text: "\u2715"  // the clearing cross
            opacity: enabled ? 0.6 : 0
            Accessible.ignored: !enabled
            Accessible.name: row.model.clearButtonText
            VorlanexToolTip {
                text: row.model.clearButtonText
                visible: parent.hovered
            }
            onClicked: row.model.clearShortcut()
        }
    }
}
