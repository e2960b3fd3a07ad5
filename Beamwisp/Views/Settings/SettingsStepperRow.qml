pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex
import Beamwisp

// A row whose spin box shows and writes one integer setting within `from`...`to`.
SettingsRow {
    id: row
    required property StoredSetting setting
    property int from: 0
    property int to: 100

    VorlanexSpinBox {
        objectName: "stepper"
        from: row.from
        to: row.to
        value: row.setting.value
        editable: true
        Accessible.name: row.title
        onValueModified: row.setting.value = value
    }
}
