import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// "Keep Display On": the running session's choice, or without one the next session's.
RowLayout {
    id: row
    required property DisplayRowModel model

    spacing: 8

    Item {
        Layout.leftMargin: 8
        implicitWidth: 16
        implicitHeight: 16
        VorlanexSymbol {
            anchors.centerIn: parent
            name: "display"
            size: 12
            color: row.ThemeScope.colors.textSecondary
            Accessible.ignored: true
        }
    }
    VorlanexText {
        Layout.fillWidth: true
        text: "Keep Display On"
        textStyle: "callout"
        Accessible.ignored: true
    }
    BeamSwitch {
        objectName: "switch"
        Layout.rightMargin: 8
        checked: row.model.on
        onToggled: row.model.on = checked
        Accessible.name: "Keep Display On"
        Accessible.description: row.model.help
        VorlanexToolTip {
            text: row.model.help
            visible: parent.hovered
        }
    }
}
