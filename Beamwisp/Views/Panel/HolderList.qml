pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// "Held By": a row for each reason in the state's order, and "Stop Everything" while any
// automatic reason holds.
ColumnLayout {
    id: list
    objectName: "holderList"
    required property HolderListModel model

    spacing: 4

    SectionLabel {
        Layout.fillWidth: true
        text: "Held By"
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: list.model.rows
            HolderRow {
                required property var modelData
                Layout.fillWidth: true
                holder: modelData
                onRemoveRequested: list.model.remove(modelData.id)
            }
        }
    }
    RowLayout {
        objectName: "stopEverything"
        Layout.leftMargin: 8
        Layout.fillWidth: true
        visible: list.model.stopEverythingShown
        spacing: 8
        Accessible.role: Accessible.Grouping
        VorlanexToolTip {
            text: "Ends your session and pauses automatic reasons until midnight, or until you resume them."
            visible: stopPointer.hovered
        }
        HoverHandler {
            id: stopPointer
        }
        LinkButton {
            objectName: "stopEverythingButton"
            hoverEnabled: true
            text: "Stop Everything"
            onClicked: list.model.stopEverything()
        }
        VorlanexText {
            Layout.fillWidth: true
            text: "Pauses automatic reasons until midnight"
            textStyle: "subheadline"
            color: list.ThemeScope.colors.textSecondary
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
