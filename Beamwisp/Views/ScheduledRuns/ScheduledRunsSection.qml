pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// "Scheduled Runs": a row per run, the form that adds one while it is open, else "Add Run…"
// while there is room. In the form Return adds the run and Escape closes it, as its buttons do.
SettingsSection {
    id: section
    objectName: "scheduledRunsSection"
    required property ScheduledRunsSectionModel model

    readonly property var texts: model.texts

    header: model.header

    Repeater {
        model: section.model.rows
        ScheduledRunRow {
            required property var modelData
            Layout.fillWidth: true
            run: modelData
            removeLabel: section.texts.removeRun
            onRemoveRequested: section.model.remove(modelData.id)
        }
    }
    FocusScope {
        id: form
        objectName: "addForm"
        Layout.fillWidth: true
        visible: section.model.adding
        implicitHeight: formColumn.implicitHeight
        implicitWidth: formColumn.implicitWidth
        onVisibleChanged: if (visible) hourPicker.forceActiveFocus()

        // While a control of the form has the focus (an open picker keeps its own keys).
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: form.visible && form.activeFocus
            onActivated: section.model.addRun()
        }
        Shortcut {
            sequence: "Escape"
            enabled: form.visible && form.activeFocus
            onActivated: section.model.cancel()
        }

        ColumnLayout {
            id: formColumn
            width: parent.width
            spacing: 12
            SettingsRow {
                title: section.texts.startAt
                VorlanexComboBox {
                    id: hourPicker
                    objectName: "hourPicker"
                    model: section.model.hourChoices
                    currentIndex: section.model.hour
                    Accessible.name: section.texts.hour
                    onActivated: index => section.model.hour = index
                }
                VorlanexSpinBox {
                    objectName: "minutePicker"
                    from: 0
                    to: 59
                    value: section.model.minute
                    editable: true
                    wrap: true
                    textFromValue: (value, locale) => (value < 10 ? "0" : "") + value
                    valueFromText: (text, locale) => Number.parseInt(text, 10)
                    Accessible.name: section.texts.minute
                    onValueModified: section.model.minute = value
                }
            }
            SettingsRow {
                title: section.texts.stayAwakeFor
                VorlanexComboBox {
                    objectName: "followUpPicker"
                    model: section.model.followUpChoices
                    currentIndex: section.model.followUpIndex
                    Accessible.name: section.texts.stayAwakeFor
                    onActivated: index => section.model.followUpIndex = index
                }
            }
            SettingsRow {
                objectName: "keepAwakeRow"
                visible: section.model.showsKeepAwakeUntil
                title: section.texts.keepAwakeUntil
                description: section.texts.keepAwakeUntilDetail
                BeamSwitch {
                    objectName: "keepAwakeSwitch"
                    checked: section.model.keepAwakeUntil
                    Accessible.name: section.texts.keepAwakeUntil
                    onToggled: section.model.keepAwakeUntil = checked
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item {
                    Layout.fillWidth: true
                }
                VorlanexButton {
                    objectName: "cancelButton"
                    text: section.texts.cancel
                    onClicked: section.model.cancel()
                }
                VorlanexButton {
                    objectName: "addButton"
                    text: section.texts.addRun
                    prominent: true
                    onClicked: section.model.addRun()
                }
            }
        }
    }
    TrailingRow {
        objectName: "beginAddingRow"
        visible: section.model.canBeginAdding
        VorlanexButton {
            objectName: "beginAddingButton"
            text: section.texts.beginAdding
            onClicked: section.model.beginAdding()
        }
    }
    footerContent: SettingsCaption {
        objectName: "scheduledRunsCaption"
        visible: text !== ""
        text: section.model.caption
    }
}
