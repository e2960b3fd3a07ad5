pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The Sessions tab: the default duration and the launch switches, the quick durations, the Stop In
// row and the display section, one scrolling form.
SettingsForm {
    id: tab
    required property DurationSettingsModel model
    // The notification and session-end sections, where the window has them.
    default property alias more: moreSections.data

    SettingsSection {
        SettingsRow {
            title: "Default duration"
            description: "Used by the toggle, the shortcut and start at launch."
            VorlanexComboBox {
                id: picker
                objectName: "defaultDuration"
                model: tab.model.durationChoices
                textRole: "label"
                currentIndex: tab.model.durationIndex
                Accessible.name: "Default duration"
                onActivated: index => tab.model.chooseDuration(index)
                delegate: VorlanexMenuItem {
                    id: choice
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    text: modelData.label
                    checkable: true
                    checked: picker.currentIndex === index
                    highlighted: picker.highlightedIndex === index
                    // The divider between "Indefinitely" and the durations.
                    Rectangle {
                        visible: choice.index === 1
                        width: parent.width
                        height: 1
                        color: choice.ThemeScope.colors.separator
                    }
                }
            }
        }
        SettingsToggleRow {
            objectName: "startOnLaunch"
            title: "Keep awake when Beamwisp opens"
            setting: tab.model.startOnLaunch
        }
        SettingsToggleRow {
            objectName: "resumeAfterRelaunch"
            title: "Resume a timed session after relaunch"
            setting: tab.model.resumeAfterRelaunch
        }
    }

    SettingsSection {
        objectName: "quickDurations"
        header: "Quick Durations"
        Repeater {
            model: tab.model.presetRows
            PresetRow {
                required property var modelData
                required property int index
                objectName: "presetRow"
                preset: modelData
                onMoveUp: tab.model.movePreset(index, -1)
                onMoveDown: tab.model.movePreset(index, 1)
                onRemove: tab.model.removePreset(modelData.minutes)
            }
        }
        RowLayout {
            objectName: "addRow"
            visible: tab.model.showsAddRow
            Layout.fillWidth: true
            spacing: 8
            VorlanexTextField {
                objectName: "newPreset"
                Layout.fillWidth: true
                text: tab.model.newPreset
                placeholderText: tab.model.addPrompt
                Accessible.name: "Add Duration"
                onTextEdited: tab.model.newPreset = text
                onAccepted: tab.model.addPreset()
            }
            VorlanexButton {
                objectName: "add"
                text: "Add"
                enabled: tab.model.canAdd
                onClicked: tab.model.addPreset()
            }
        }
        footerContent: TrailingRow {
            VorlanexButton {
                objectName: "restoreDefaults"
                text: "Restore Defaults"
                enabled: tab.model.canRestoreDefaults
                onClicked: tab.model.restoreDefaultPresets()
            }
        }
    }

    StopInSettingsRow {
        model: tab.model.stopIn
    }

    DisplaySettingsSection {
        model: tab.model.display
    }

    ColumnLayout {
        id: moreSections
        Layout.fillWidth: true
        spacing: 22
        visible: children.length > 0
    }
}
