pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// A saved application: its icon and name, the menu that sets when it counts and how long to wait
// after it quits (its summary as the menu's label), and its remove button, also in its context
// menu.
RowLayout {
    id: row
    required property var app  // a row of QuickRulesModel.appRows
    required property var modeOptions
    required property var graceOptions
    signal chooseMode(int index)
    signal chooseGrace(int index)
    signal remove

    Layout.fillWidth: true
    spacing: 8

    CachedAppIcon {
        objectName: "icon"
        bundleID: row.app.bundleID
        size: 16
        implicitWidth: 16
        implicitHeight: 16
        VorlanexSymbol {
            anchors.centerIn: parent
            size: 16
            name: "macwindow"
            color: row.ThemeScope.colors.textSecondary
            visible: !parent.hasImage
        }
    }
    VorlanexText {
        objectName: "name"
        Layout.fillWidth: true
        text: row.app.name
        textStyle: "callout"
        elide: Text.ElideRight
        VorlanexToolTip {
            text: row.app.name
            visible: nameHover.hovered
        }
        HoverHandler {
            id: nameHover
        }
    }
    QQC2.AbstractButton {
        id: summaryButton
        objectName: "summary"
        focusPolicy: Qt.TabFocus
        padding: 2
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: row.app.accessibleName
        VorlanexToolTip {
            text: "When to keep awake, and how long to wait after the app quits"
            visible: parent.hovered
        }
        onClicked: options.popup(summaryButton, summaryButton.width - options.width, summaryButton.height)
        contentItem: RowLayout {
            spacing: 4
            VorlanexText {
                text: row.app.summary
                textStyle: "callout"
                color: summaryButton.hovered ? row.ThemeScope.colors.text : row.ThemeScope.colors.textSecondary
            }
            VorlanexSymbol {
                Layout.preferredWidth: 9
                Layout.preferredHeight: 9
                name: "chevron.down"
                size: 9
                color: row.ThemeScope.colors.textSecondary
            }
        }
        background: Rectangle {
            radius: 4
            color: summaryButton.hovered ? row.ThemeScope.colors.separator : "transparent"
            border.width: summaryButton.visualFocus ? 2 : 0
            border.color: row.ThemeScope.colors.accent
        }
    }
    RowIconButton {
        objectName: "remove"
        symbol: "minus.circle"
        label: row.app.removeLabel
        onClicked: row.remove()
    }

    VorlanexMenu {
        id: options
        objectName: "options"
        VorlanexMenuItem {
            text: "While"
            enabled: false
        }
        Repeater {
            model: row.modeOptions
            delegate: VorlanexMenuItem {
                required property string modelData
                required property int index
                text: modelData
                checkable: true
                checked: index === row.app.modeIndex
                onTriggered: row.chooseMode(index)
            }
        }
        VorlanexMenuSeparator {}
        VorlanexMenuItem {
            text: "Then Wait"
            enabled: false
        }
        Repeater {
            model: row.graceOptions
            delegate: VorlanexMenuItem {
                required property string modelData
                required property int index
                text: modelData
                checkable: true
                checked: index === row.app.graceIndex
                onTriggered: row.chooseGrace(index)
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: contextMenu.popup()
    }
    VorlanexMenu {
        id: contextMenu
        VorlanexMenuItem {
            text: row.app.removeLabel
            onTriggered: row.remove()
        }
    }
}
