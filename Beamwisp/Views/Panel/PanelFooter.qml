import QtQuick
import QtQuick.Layouts
import Beamwisp

// The panel's last row: "Settings…" (also Ctrl+, while the panel has focus), which asks for the
// settings window, and "Quit" (also Ctrl+Q), which asks the program to shut down.
RowLayout {
    id: footer
    signal settingsRequested
    signal quitRequested

    spacing: 4

    FooterButton {
        objectName: "settings"
        Layout.leftMargin: 8
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        text: "Settings…"
        symbol: "gearshape"
        onClicked: footer.settingsRequested()
    }
    Item {
        Layout.fillWidth: true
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
        sequence: "Ctrl+,"
        onActivated: footer.settingsRequested()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: footer.quitRequested()
    }
}
