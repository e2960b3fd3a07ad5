import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// "Stop In": a menu that gives an untimed session an end, one item per stored stop-in choice,
// read each time the menu opens.
T.AbstractButton {
    id: button
    required property SessionRowModel model
    property var items: []

    text: "Stop In"
    hoverEnabled: true
    padding: 0
    leftPadding: 8
    rightPadding: 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(28, implicitContentHeight)
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: "Stop In"
    VorlanexToolTip {
        text: "Give this session an end time"
        visible: parent.hovered && !menu.visible
    }

    onClicked: {
        items = model.stopInItems();
        menu.popup(button, 0, button.height);
    }

    background: SoftSquircle {
        radius: 8
        fillColor: Qt.rgba(button.ThemeScope.colors.text.r, button.ThemeScope.colors.text.g,
                           button.ThemeScope.colors.text.b, button.pressed ? 0.12 : button.hovered ? 0.09 : 0.06)
    }
    contentItem: RowLayout {
        spacing: 4
        VorlanexText {
            text: button.text
            textStyle: "callout"
            font.weight: Font.Medium
            Accessible.ignored: true
        }
        VorlanexSymbol {
            // At its size: a symbol's own implicit size is the larger one it is drawn at.
            Layout.preferredWidth: 9
            Layout.preferredHeight: 9
            name: "chevron.right"
            size: 9
            rotation: 90
            color: button.ThemeScope.colors.textSecondary
            Accessible.ignored: true
        }
    }

    VorlanexMenu {
        id: menu
        objectName: "menu"
        Repeater {
            model: button.items
            delegate: VorlanexMenuItem {
                required property var modelData
                text: modelData.title
                onTriggered: button.model.stopIn(modelData.minutes)
            }
        }
    }
}
