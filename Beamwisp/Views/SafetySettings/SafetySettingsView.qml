import QtQuick
import QtQuick.Layouts
import Beamwisp

// The Safety tab: the battery limits (on a computer with a battery), the heat pause and the
// closed-lid section, one scrolling form.
SettingsForm {
    id: tab
    required property SafetySettingsModel model

    SettingsSection {
        objectName: "battery"
        visible: tab.model.showsBattery
        header: tab.model.batteryHeader

        SettingsRow {
            title: tab.model.floorSwitchTitle
            description: tab.model.floorSwitchDescription
            BeamSwitch {
                objectName: "floorSwitch"
                checked: tab.model.floorOn
                enabled: !tab.model.closedLid
                Accessible.name: tab.model.floorSwitchTitle
                Accessible.description: tab.model.floorSwitchDescription
                onToggled: {
                    tab.model.setFloorEnabled(checked)
                    checked = Qt.binding(() => tab.model.floorOn)
                }
            }
        }
        SettingsSteppedRow {
            objectName: "floor"
            visible: tab.model.showsFloor
            title: tab.model.floorTitle
            description: tab.model.floorDescription
            stepper: tab.model.floor
        }
        SettingsToggleRow {
            objectName: "stopOnBattery"
            title: tab.model.stopOnBatteryTitle
            setting: tab.model.stopOnBattery
        }
    }

    SettingsSection {
        objectName: "temperature"
        header: tab.model.temperatureHeader

        SettingsRow {
            title: tab.model.heatTitle
            description: tab.model.heatDescription
            BeamSwitch {
                objectName: "heatSwitch"
                checked: tab.model.heatOn
                enabled: !tab.model.closedLid
                Accessible.name: tab.model.heatTitle
                Accessible.description: tab.model.heatDescription
                onToggled: {
                    tab.model.setHeatLimit(checked)
                    checked = Qt.binding(() => tab.model.heatOn)
                }
            }
        }
    }

    Loader {
        Layout.fillWidth: true
        active: !!tab.model.closedLidSection
        // The section hides itself without a battery; so does its place here.
        visible: active && tab.model.closedLidSection.visible
        sourceComponent: ClosedLidSettingsSection {
            model: tab.model.closedLidSection
        }
    }
}
