pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Beamwisp

// "Run on Events": a row per event, the commands' caption under them. Every edit is stored at
// once through the model.
SettingsSection {
    id: section
    objectName: "eventHooksSection"
    required property EventHooksSectionModel model

    header: model.header
    Component.onCompleted: model.shown()

    Repeater {
        model: section.model.rows
        EventHookRow {
            required property EventHookRowModel modelData
            Layout.fillWidth: true
            row: modelData
        }
    }
    footerContent: SettingsCaption {
        objectName: "eventHooksCaption"
        text: section.model.footer
    }
}
