pragma ComponentBehavior: Bound
import QtQuick
import Beamwisp

// A row whose switch shows and writes one Boolean setting.
SettingsRow {
    id: row
    required property StoredSetting setting

    BeamSwitch {
        objectName: "switch"
        checked: row.setting.value === true
        Accessible.name: row.title
        Accessible.description: row.description
        onToggled: row.setting.value = checked
    }
}
