import QtQuick
import QtQuick.Layouts
import Vorlanex

// A section's title in small bold capitals, with an optional trailing item at the far right.
RowLayout {
    id: header
    property string title
    default property alias trailing: trailingSlot.data

    readonly property string shownTitle: FlatKit.sectionTitle(title)

    Text {
        text: header.shownTitle
        font.family: "DejaVu Sans"
        font.pixelSize: 11
        font.bold: true
        font.letterSpacing: 0.8
        color: header.ThemeScope.colors.textSecondary
    }
    Item { Layout.fillWidth: true }
    Item {
        id: trailingSlot
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
