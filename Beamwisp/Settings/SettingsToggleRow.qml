pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Beamwisp

// A row whose switch shows and writes one Boolean setting.
SettingsRow {
    id: row
    required property StoredSetting setting

    QQC2.Switch {
        objectName: "switch"
        checked: row.setting.value === true
        Accessible.name: row.title
        Accessible.description: row.description
        onToggled: row.setting.value = checked
    }
}
