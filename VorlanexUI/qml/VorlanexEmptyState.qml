import QtQuick
import QtQuick.Layouts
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

    implicitWidth: column.implicitWidth + 2 * 28
    implicitHeight: column.implicitHeight + 2 * 28

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, Math.max(0, empty.width - 2 * 28))
        spacing: 14

        Rectangle {
            objectName: "tile"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 64
            implicitHeight: 64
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
            Layout.alignment: Qt.AlignHCenter
            text: empty.title
            font.family: "DejaVu Sans"
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: empty.ThemeScope.colors.text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 320
            text: empty.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: "DejaVu Sans"
            font.pixelSize: 13
            color: empty.ThemeScope.colors.textSecondary
        }
        Item {
            id: actionsSlot
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
