import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// A row that opens and closes the content under it: its symbol, title and a chevron that points
// down while open. A click asks its owner to toggle; the owner holds the open state.
RowButton {
    id: header
    required property string title
    required property string symbol
    property bool isOpen: false
    signal toggleRequested

    text: title
    Accessible.description: isOpen ? "Expanded" : "Collapsed"
    onClicked: toggleRequested()

    contentItem: RowLayout {
        spacing: 8
        Item {
            implicitWidth: 16
            implicitHeight: 16
            VorlanexSymbol {
                anchors.centerIn: parent
                name: header.symbol
                size: 12
                color: header.ThemeScope.colors.textSecondary
            }
        }
        VorlanexText {
            Layout.fillWidth: true
            text: header.title
            textStyle: "callout"
            Accessible.ignored: true
        }
        VorlanexSymbol {
            objectName: "chevron"
            // At its size: a symbol's own implicit size is the larger one it is drawn at.
            Layout.preferredWidth: 9
            Layout.preferredHeight: 9
            name: "chevron.right"
            size: 9
            rotation: header.isOpen ? 90 : 0
            color: header.ThemeScope.colors.textSecondary
            Accessible.ignored: true
        }
    }
}
