pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// What else keeps the computer awake: the caption, "Nothing else right now." or the owners' rows
// and a line for those left out, then what may still put the computer to sleep.
ColumnLayout {
    id: section
    required property ExplainerSectionModel model

    spacing: 4

    SectionLabel {
        Layout.fillWidth: true
        text: section.model.title
    }

    VorlanexText {
        visible: section.model.isEmpty
        Layout.leftMargin: 8
        Layout.minimumHeight: 22
        verticalAlignment: Text.AlignVCenter
        text: section.model.emptyText
        textStyle: "subheadline"
        color: section.ThemeScope.colors.textSecondary
    }

    ColumnLayout {
        visible: !section.model.isEmpty
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: section.model.rows
            ExplainerRow {
                required property var modelData
                Layout.fillWidth: true
                row: modelData
            }
        }
        VorlanexText {
            objectName: "more"
            visible: text !== ""
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 8
            text: section.model.moreText
            textStyle: "subheadline"
            color: section.ThemeScope.colors.textSecondary
        }
    }

    ColumnLayout {
        visible: section.model.traps.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 4
        spacing: 4
        Repeater {
            model: section.model.traps
            ExplainerTrapLine {
                required property var modelData
                Layout.fillWidth: true
                trap: modelData
            }
        }
    }
}
