pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The "Drives" section: the switch, and while it is on, when and how often drives are touched,
// the kept drives and "Add Drive…".
SettingsSection {
    id: section
    objectName: "drives"
    required property DriveKeepAliveSectionModel model
    readonly property bool keeping: model.enabled.value === true

    header: model.header

    SettingsToggleRow {
        objectName: "enabled"
        title: section.model.title
        description: section.model.description
        setting: section.model.enabled
    }
    SettingsRow {
        visible: section.keeping
        title: section.model.modeTitle
        VorlanexComboBox {
            objectName: "mode"
            model: section.model.modes
            textRole: "title"
            valueRole: "value"
            currentIndex: section.model.modeIndex
            Accessible.name: section.model.modeTitle
            onActivated: index => section.model.chooseMode(index)
        }
    }
    SettingsSteppedRow {
        objectName: "interval"
        visible: section.keeping
        title: section.model.intervalTitle
        stepper: section.model.interval
    }
    Repeater {
        model: section.keeping ? section.model.drives : []
        DriveRow {
            required property var modelData
            drive: modelData
            onRemove: section.model.remove(modelData.id)
        }
    }
    RowLayout {
        visible: section.keeping
        VorlanexButton {
            objectName: "addDrive"
            text: section.model.addTitle
            onClicked: section.model.addDrives()
        }
    }
}
