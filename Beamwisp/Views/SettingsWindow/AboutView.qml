import QtQuick
import Vorlanex

// The About window's content: the library's About view, 24 in from the sides and 8 from the bottom.
Item {
    id: about
    required property AboutModel model

    implicitWidth: body.implicitWidth + 48
    implicitHeight: body.implicitHeight + 8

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
