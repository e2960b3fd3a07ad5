import QtQuick
import QtQuick.Layouts
import VorlanexUpdates
import Beamwisp

// The panel's waiting-update row under a divider; nothing at all, divider included, while no
// update waits. Its model closes the panel before the update check runs.
ColumnLayout {
    id: update
    required property UpdateAvailableModel model

    visible: model.shown
    spacing: 0

    BeamHairline {
        Layout.fillWidth: true
    }
    UpdateAvailableRow {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        model: update.model
    }
}
