pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// Why a condition needs a permission, and the one thing to do about it: the explanation in the
// secondary colour, wrapping as it needs, and a link-styled button (none while `action` is empty).
RowLayout {
    id: note
    required property string text
    required property string action
    signal performed()

    Layout.fillWidth: true
    spacing: 8

    VorlanexText {
        objectName: "noteText"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: note.text
        textStyle: "footnote"
        color: note.ThemeScope.colors.textSecondary
        wrapMode: Text.Wrap
    }
    LinkButton {
        objectName: "noteAction"
        Layout.alignment: Qt.AlignTop
        visible: note.action !== ""
        text: note.action
        textStyle: "footnote"
        onClicked: note.performed()
    }
}
