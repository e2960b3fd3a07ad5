import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The "Closed Lid" section: the mode's switch with its state under it, and the button the state
// calls for. Absent on a computer without a battery.
SettingsSection {
    id: section
    objectName: "closedLidSection"
    required property ClosedLidSettingsSectionModel model

    visible: model.visible
    header: model.title

    SettingsRow {
        title: section.model.switchTitle
        description: section.model.caption
        BeamSwitch {
            objectName: "closedLidSwitch"
            checked: section.model.isOn
            enabled: !section.model.working
            Accessible.name: section.model.switchTitle
            onToggled: {
                section.model.setEnabled(checked)
                checked = Qt.binding(() => section.model.isOn)
            }
        }
    }
    SettingsRow {
        visible: section.model.buttonTitle !== ""
        VorlanexButton {
            objectName: "closedLidButton"
            enabled: !section.model.working
            text: section.model.buttonTitle
            onClicked: section.model.pressButton()
        }
    }
}
