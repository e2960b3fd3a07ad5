import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// A labelled switch: its symbol, its title and the switch, with the tool tip on the whole row. To
// assistive technology it is the switch alone, named by the title.
RowLayout {
    id: row
    required property string symbol
    required property string title
    required property string help
    property bool checked: false
    signal toggled(bool on)

    spacing: 8

    HoverHandler {
        id: pointer
    }
    VorlanexToolTip {
        text: row.help
        visible: pointer.hovered
    }

    Item {
        Layout.leftMargin: 8
        implicitWidth: 16
        implicitHeight: 16
        Accessible.ignored: true
        VorlanexSymbol {
            anchors.centerIn: parent
            name: row.symbol
            size: 12
            color: row.ThemeScope.colors.textSecondary
        }
    }
    VorlanexText {
        Layout.fillWidth: true
        text: row.title
        textStyle: "callout"
        Accessible.ignored: true
    }
    BeamSwitch {
        id: toggle
        objectName: "switch"
        Layout.rightMargin: 8
        checked: row.checked
        text: row.title
        Accessible.name: row.title
        onToggled: {
            row.toggled(toggle.checked);
            toggle.checked = Qt.binding(() => row.checked);
        }
    }
}
