pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The Quick Rules section: the saved applications, processes and folders, then either the "Add
// Quick Rule" menu or the form that names a process.
SettingsSection {
    id: section
    required property QuickRulesModel model

    header: "Quick Rules"
    footer: section.model.showsFooter
            ? "Stay awake while an app is open, a process runs or a download fills a folder. Each is a rule with one condition."
            : ""

    Repeater {
        model: section.model.appRows
        SavedAppRow {
            required property var modelData
            objectName: "appRow"
            app: modelData
            modeOptions: section.model.modeOptions
            graceOptions: section.model.graceOptions
            onChooseMode: index => section.model.setAppMode(modelData.id, index)
            onChooseGrace: index => section.model.setAppGrace(modelData.id, index)
            onRemove: section.model.removeApp(modelData.id)
        }
    }
    Repeater {
        model: section.model.processRows
        SimpleRow {
            required property var modelData
            objectName: "processRow"
            symbol: modelData.symbol
            title: modelData.title
            detail: modelData.detail
            tooltip: modelData.tooltip
            removeLabel: modelData.removeLabel
            onRemove: section.model.removeProcess(modelData.id)
        }
    }
    Repeater {
        model: section.model.folderRows
        SimpleRow {
            required property var modelData
            objectName: "folderRow"
            symbol: modelData.symbol
            title: modelData.title
            detail: modelData.detail
            tooltip: modelData.tooltip
            removeLabel: modelData.removeLabel
            onRemove: section.model.removeFolder(modelData.id)
        }
    }

    TrailingRow {
        visible: !section.model.addingProcess
        VorlanexButton {
            id: addButton
            objectName: "addQuickRule"
            text: "Add Quick Rule"
            Accessible.role: Accessible.ButtonMenu
            onClicked: addMenu.popup(addButton, addButton.width - addMenu.width, addButton.height)
        }
    }
    VorlanexMenu {
        id: addMenu
        objectName: "addMenu"
        // The item that opens the applications' submenu: with its symbol, its title lines up
        // with those of the items under it.
        delegate: VorlanexMenuItem {
            objectName: "addApp"
            icon.source: Symbols.url("macwindow", section.ThemeScope.colors.text)
        }
        VorlanexMenu {
            id: appMenu
            objectName: "appMenu"
            title: "While an App Is Open"
            property var choices: []
            onAboutToShow: appMenu.choices = section.model.appChoices()
            Repeater {
                model: appMenu.choices
                delegate: VorlanexMenuItem {
                    required property var modelData
                    text: modelData.name
                    onTriggered: section.model.addApp(modelData.bundleID, modelData.name)
                }
            }
            // Only between the running apps and "Choose App…": none running, no line on top.
            VorlanexMenuSeparator {
                objectName: "appsSeparator"
                visible: appMenu.choices.length > 0
                height: visible ? implicitHeight : 0
            }
            VorlanexMenuItem {
                objectName: "chooseApp"
                text: "Choose App…"
                onTriggered: section.model.chooseApp()
            }
        }
        VorlanexMenuItem {
            objectName: "addProcess"
            text: "While a Process Runs…"
            icon.source: Symbols.url("terminal", section.ThemeScope.colors.text)
            onTriggered: section.model.startAddingProcess()
        }
        VorlanexMenuItem {
            objectName: "addFolder"
            text: "While a Folder Is Busy…"
            icon.source: Symbols.url("folder", section.ThemeScope.colors.text)
            onTriggered: section.model.chooseFolder()
        }
    }

    ColumnLayout {
        objectName: "processForm"
        visible: section.model.addingProcess
        Layout.fillWidth: true
        spacing: 8
        onVisibleChanged: if (visible) processField.forceActiveFocus()

        VorlanexTextField {
            id: processField
            objectName: "processName"
            Layout.fillWidth: true
            text: section.model.typed
            placeholderText: section.model.processPlaceholder
            Accessible.name: "Process Name"
            onTextEdited: section.model.typed = text
            onAccepted: section.model.addProcess()
            Keys.onEscapePressed: section.model.cancelAddingProcess()
        }
        SettingsCaption {
            text: "Matched by name, including ones started later. For a single run, use Keep Awake While in the menu."
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            VorlanexButton {
                objectName: "cancelProcess"
                text: "Cancel"
                onClicked: section.model.cancelAddingProcess()
            }
            VorlanexButton {
                objectName: "confirmProcess"
                text: "Add Process"
                prominent: true
                enabled: section.model.canAddProcess
                onClicked: section.model.addProcess()
            }
        }
    }
}
