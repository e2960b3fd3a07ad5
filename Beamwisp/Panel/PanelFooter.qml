import QtQuick
import QtQuick.Layouts
import Beamwisp

// The panel's last row: "Quit" (also Ctrl+Q while the panel has focus), which asks the program to
// shut down.
RowLayout {
    id: footer
    signal quitRequested

    spacing: 4

    Item {
        Layout.fillWidth: true
        Layout.leftMargin: 8
    }
    FooterButton {
        objectName: "quit"
        Layout.rightMargin: 8
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        text: "Quit"
        symbol: "power"
        onClicked: footer.quitRequested()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: footer.quitRequested()
    }
}
