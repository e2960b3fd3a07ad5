pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One kept drive: its symbol, its name (cut in the middle, the path in the tool tip), its state
// when it has one to tell, and the button that removes it, which its context menu repeats.
RowLayout {
    id: row
    // id, name, path, caption, removeLabel.
    required property var drive
    signal remove()

    Layout.fillWidth: true
    spacing: 8

    VorlanexSymbol {
        Layout.preferredWidth: 16
        Layout.preferredHeight: 12
        name: "externaldrive"
        size: 12
        color: row.ThemeScope.colors.textSecondary
    }
    VorlanexText {
        id: name
        objectName: "name"
        Layout.fillWidth: true
        Layout.minimumWidth: 40
        text: row.drive.name
        elide: Text.ElideMiddle
        maximumLineCount: 1
        HoverHandler { id: hover }
        VorlanexToolTip {
            text: row.drive.path
            visible: hover.hovered
        }
    }
    VorlanexText {
        objectName: "caption"
        Layout.leftMargin: 8
        visible: row.drive.caption !== ""
        text: row.drive.caption
        textStyle: "footnote"
        maximumLineCount: 1
        color: row.ThemeScope.colors.textSecondary
    }
    RowIconButton {
        objectName: "remove"
        symbol: "minus.circle"
        label: row.drive.removeLabel
        onClicked: row.remove()
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    VorlanexMenu {
        id: menu
        VorlanexMenuItem {
            objectName: "removeItem"
            text: row.drive.removeLabel
            onTriggered: row.remove()
        }
    }
}
