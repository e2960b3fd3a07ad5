pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import VorlanexUpdates

// The panel's announcement of a waiting update: the symbol, "Version … is available" (cut in the
// middle when long) and "Update…". Nothing at all while no update waits.
RowLayout {
    id: row
    required property UpdateAvailableModel model

    visible: model.shown
    spacing: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: model.text

    VorlanexSymbol {
        Layout.alignment: Qt.AlignVCenter
        name: row.model.symbol
        color: row.ThemeScope.colors.accent
        size: 14
        Accessible.ignored: true
    }
    VorlanexText {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.alignment: Qt.AlignVCenter
        font.pixelSize: 12
        maximumLineCount: 1
        elide: Text.ElideMiddle
        TextFit.elides: true
        text: row.model.text
    }
    Item {
        Layout.minimumWidth: 8
        Layout.fillWidth: false
        implicitWidth: 8
    }
    VorlanexButton {
        objectName: "update"
        Layout.alignment: Qt.AlignVCenter
        leftPadding: 10
        rightPadding: 10
        topPadding: 3
        bottomPadding: 3
        font.pixelSize: 11
        text: row.model.updateTitle
        onClicked: row.model.update()
    }
}
