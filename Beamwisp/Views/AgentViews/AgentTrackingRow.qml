pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex
import Beamwisp

// One catalogued agent and what its sessions do: keep the computer awake, only show, or nothing.
// The picker shows the watch's choice; a pick asks the owner to store it.
SettingsRow {
    id: tracking
    required property var row
    required property var choices
    signal chosen(int index)

    title: row.name
    VorlanexComboBox {
        objectName: "trackingPicker"
        model: tracking.choices
        currentIndex: tracking.row.index
        Accessible.name: tracking.row.name
        onActivated: index => tracking.chosen(index)
    }
}
