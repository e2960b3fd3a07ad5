import QtQuick
import QtQuick.Layouts
import Beamwisp

// A disclosure header and, only while open, its content set in under the title; the content fades
// in and out. A click asks the owner to toggle.
ColumnLayout {
    id: row
    required property string title
    required property string symbol
    property bool isOpen: false
    property Component content: null
    signal toggleRequested

    spacing: 4

    DisclosureHeader {
        Layout.fillWidth: true
        title: row.title
        symbol: row.symbol
        isOpen: row.isOpen
        onToggleRequested: row.toggleRequested()
    }
    Loader {
        objectName: "content"
        Layout.fillWidth: true
        Layout.leftMargin: 32
        Layout.rightMargin: 8
        Layout.bottomMargin: 4
        visible: active
        active: row.isOpen
        sourceComponent: row.content
        NumberAnimation on opacity {
            from: 0
            to: 1
            duration: 150
        }
    }
}
