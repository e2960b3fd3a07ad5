import QtQuick
import Vorlanex

// The About window's content: the library's About view, 24 in from the sides and 8 from the bottom.
// Escape and Ctrl+W close the window, as its close button does.
Item {
    id: about
    required property AboutModel model

    implicitWidth: body.implicitWidth + 48
    implicitHeight: body.implicitHeight + 8

    Shortcut {
        sequences: ["Escape", StandardKey.Close]
        onActivated: about.Window.window.close()
    }

    Rectangle {
        anchors.fill: parent
        color: about.ThemeScope.colors.background
    }
    VorlanexAboutView {
        id: body
        x: 24
        width: about.width - 48
        height: implicitHeight
        model: about.model
    }
}
