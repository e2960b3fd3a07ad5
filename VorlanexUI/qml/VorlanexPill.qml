import QtQuick
import Vorlanex

// A small capsule label with an optional symbol, in the accent when tinted, else in the
// secondary text colour on a faint primary capsule.
Rectangle {
    id: pill
    property string text
    property string systemImage
    property bool tinted: false
    property color accent: Flat.accent

    readonly property color foreground: FlatKit.pillForeground(tinted, accent, ThemeScope.colors.textSecondary)

    implicitWidth: row.implicitWidth + 2 * 8
    implicitHeight: row.implicitHeight + 2 * 3
    radius: height / 2
    color: FlatKit.pillBackground(tinted, accent, ThemeScope.colors.text)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        VorlanexSymbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: pill.systemImage !== ""
            name: pill.systemImage
            size: 10
            color: pill.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            font.family: "DejaVu Sans"
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: pill.foreground
        }
    }
}
