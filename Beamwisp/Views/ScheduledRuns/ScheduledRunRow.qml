pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One scheduled run: who planned it, when it starts and for how long, whether the computer is
// woken or kept awake for it, and its remove button. A right-click offers "Remove Run" too.
RowLayout {
    id: row
    required property var run
    required property string removeLabel
    signal removeRequested

    spacing: 8

    Item {
        implicitWidth: 16
        implicitHeight: 16
        Layout.alignment: Qt.AlignVCenter
        VorlanexSymbol {
            objectName: "symbol"
            anchors.centerIn: parent
            name: row.run.symbol
            size: 12
            color: row.ThemeScope.colors.textSecondary
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        VorlanexText {
            objectName: "summary"
            Layout.fillWidth: true
            text: row.run.summary
            tabular: true
            elide: Text.ElideRight
        }
        VorlanexText {
            objectName: "detail"
            Layout.fillWidth: true
            visible: row.run.detail !== ""
            text: row.run.detail
            textStyle: "footnote"
            color: row.ThemeScope.colors.textSecondary
        }
    }
    RowIconButton {
        objectName: "removeButton"
        Layout.leftMargin: 8
        symbol: "minus.circle"
        label: row.removeLabel
        onClicked: row.removeRequested()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    VorlanexMenu {
        id: menu
        objectName: "contextMenu"
        VorlanexMenuItem {
            objectName: "removeItem"
            text: row.removeLabel
            onTriggered: row.removeRequested()
        }
    }
}
