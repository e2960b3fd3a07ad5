pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex

// The row that records one target's global shortcut: its title and any warning under it, then the
// suggestion, the record button and the clear button, as its model decides.
RowLayout {
    id: row
    required property QtObject model  // HotKeyRecorderModel

    spacing: 4
    Component.onDestruction: row.model.stopRecording()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        // Takes the room the buttons leave, so that they keep to the trailing edge.
        VorlanexText {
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
                color: "#d70015"
                Accessible.ignored: true
            }
            VorlanexText {
                Layout.fillWidth: true
                Layout.maximumWidth: 280  // a long warning wraps under the title
                text: row.model.warning
                textStyle: "caption"
                color: "#d70015"
                wrapMode: Text.Wrap
            }
        }
    }

    QQC2.Button {
        visible: row.model.showsSuggestion
        text: row.model.suggestionText
        QQC2.ToolTip.text: row.model.suggestionToolTip
        QQC2.ToolTip.visible: hovered
        onClicked: row.model.useSuggestion()
    }

    QQC2.Button {
        objectName: "record"
        Layout.minimumWidth: 112
        text: row.model.recordButtonText
        font: {
            const callout = Typography.font("callout")
            callout.weight = Font.Medium
            return callout
        }
        QQC2.ToolTip.text: row.model.recordButtonToolTip
        QQC2.ToolTip.visible: hovered
        onClicked: row.model.toggleRecording()
    }

    // The clear button's place is kept while it is hidden, so that the record button stays put
    // when a shortcut is set or cleared.
    Item {
        implicitWidth: clear.implicitWidth
        implicitHeight: clear.implicitHeight
        QQC2.ToolButton {
            id: clear
            objectName: "clear"
            anchors.fill: parent
            visible: row.model.showsClearButton
            flat: true
            text: "\u2715"  // the clearing cross
            opacity: 0.6
            Accessible.name: row.model.clearButtonText
            QQC2.ToolTip.text: row.model.clearButtonText
            QQC2.ToolTip.visible: hovered
            onClicked: row.model.clearShortcut()
        }
    }
}
