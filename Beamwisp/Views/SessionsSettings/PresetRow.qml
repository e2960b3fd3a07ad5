pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One quick duration: its label, then move up, move down and remove, also in its context menu.
RowLayout {
    id: row
    required property var preset  // a row of DurationSettingsModel.presetRows
    signal moveUp
    signal moveDown
    signal remove

    Layout.fillWidth: true
    spacing: 8

    VorlanexText {
        objectName: "label"
        Layout.fillWidth: true
        text: row.preset.label
        elide: Text.ElideRight
    }
    RowIconButton {
        objectName: "moveUp"
        symbol: "chevron.up"
        label: row.preset.moveUpHelp
        enabled: row.preset.canMoveUp
        onClicked: row.moveUp()
    }
    RowIconButton {
        objectName: "moveDown"
        symbol: "chevron.down"
        label: row.preset.moveDownHelp
        enabled: row.preset.canMoveDown
        onClicked: row.moveDown()
    }
    RowIconButton {
        objectName: "remove"
        symbol: "minus.circle"
        label: row.preset.removeHelp
        enabled: row.preset.canRemove
        onClicked: row.remove()
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    VorlanexMenu {
        id: menu
        VorlanexMenuItem {
            text: "Move Up"
            enabled: row.preset.canMoveUp
            onTriggered: row.moveUp()
        }
        VorlanexMenuItem {
            text: "Move Down"
            enabled: row.preset.canMoveDown
            onTriggered: row.moveDown()
        }
        VorlanexMenuSeparator {}
        VorlanexMenuItem {
            text: "Remove"
            enabled: row.preset.canRemove
            onTriggered: row.remove()
        }
    }
}
