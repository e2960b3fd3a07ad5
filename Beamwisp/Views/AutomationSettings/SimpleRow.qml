pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// A saved process or folder: its symbol, its title (cut in the middle, the whole in the tooltip),
// a detail in the secondary colour, and its remove button, also in its context menu.
RowLayout {
    id: row
    required property string symbol
    required property string title
    property string detail
    property string tooltip
    required property string removeLabel
    signal remove

    Layout.fillWidth: true
    spacing: 8

    Item {
        implicitWidth: 16
        implicitHeight: 16
        VorlanexSymbol {
            anchors.centerIn: parent
            name: row.symbol
            size: 13
            color: row.ThemeScope.colors.textSecondary
        }
    }
    VorlanexText {
        objectName: "title"
        Layout.fillWidth: true
        text: row.title
        textStyle: "callout"
        elide: Text.ElideMiddle
        VorlanexToolTip {
            text: row.tooltip !== "" ? row.tooltip : row.title
            visible: titleHover.hovered
        }
        HoverHandler {
            id: titleHover
        }
    }
    VorlanexText {
        objectName: "detail"
        visible: row.detail !== ""
        text: row.detail
        textStyle: "callout"
        color: row.ThemeScope.colors.textSecondary
    }
    RowIconButton {
        objectName: "remove"
        symbol: "minus.circle"
        label: row.removeLabel
        onClicked: row.remove()
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    VorlanexMenu {
        id: menu
        VorlanexMenuItem {
            text: row.removeLabel
            onTriggered: row.remove()
        }
    }
}
