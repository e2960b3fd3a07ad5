import QtQuick
import Beamwisp

// The History tab as the settings window shows it: 20 in from the window's edges.
Item {
    id: page
    required property ActivitySettingsTabModel model

    ActivitySettingsTab {
        anchors.fill: parent
        anchors.margins: 20
        model: page.model
    }
}
