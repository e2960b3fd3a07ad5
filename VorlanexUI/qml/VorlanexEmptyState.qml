import QtQuick
import Vorlanex

// What a list shows with nothing in it: a symbol on an accent-tinted tile, a title, a message of
// at most 320 wide, and optional actions below, centred in all the space it is given.
Item {
    id: empty
    property string systemImage
    property string title
    property string message
    property color accent: Flat.accent
    default property alias actions: actionsSlot.data

    readonly property bool dark: ThemeScope.dark
    readonly property bool high: ThemeScope.increasedContrast
    // The width inside the padding of 28 on each side.
    readonly property real available: Math.max(0, width - 2 * 28)

    implicitWidth: column.width + 2 * 28
    implicitHeight: column.height + 2 * 28

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 14

        Rectangle {
            objectName: "tile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 16
            color: Flat.tint(empty.accent, empty.dark, empty.high)
            Accessible.ignored: true
            VorlanexSymbol {
                anchors.centerIn: parent
                name: empty.systemImage
                size: 28
                color: empty.accent
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: empty.width > 0 ? Math.min(implicitWidth, empty.available) : implicitWidth
            text: empty.title
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.family: "DejaVu Sans"
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: empty.ThemeScope.colors.text
        }
        Text {
            objectName: "message"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, 320, empty.width > 0 ? empty.available : 320)
            text: empty.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: "DejaVu Sans"
            font.pixelSize: 13
            color: empty.ThemeScope.colors.textSecondary
        }
        Item {
            id: actionsSlot
            anchors.horizontalCenter: parent.horizontalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
