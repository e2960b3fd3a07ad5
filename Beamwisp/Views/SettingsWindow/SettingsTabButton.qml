pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Vorlanex
import Beamwisp

// One button of the settings tab bar: the tab's symbol over its title, indigo while selected (as
// dark or light as it must be to read on its fill), a faint fill while selected or hovered, and an
// outline only for the selected one under increased contrast.
T.AbstractButton {
    id: button
    required property string title
    required property string symbol
    property bool selected: false

    // The selected title reads on its fill over the window's background.
    readonly property color selectedGround: Qt.tint(ThemeScope.colors.background, fill(0.08))
    readonly property color tint: selected ? BeamStyle.indigoOn(selectedGround) : ThemeScope.colors.textSecondary
    function fill(opacity) {
        const text = ThemeScope.colors.text
        return Qt.rgba(text.r, text.g, text.b, opacity)
    }

    // Wider for a title that needs it, as with larger text: as wide as the title when selected,
    // in its bolder style, so that choosing a tab moves none of the bar.
    implicitWidth: Math.max(76, selectedTitle.advanceWidth + 8)
    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    text: title
    Accessible.role: Accessible.PageTab
    Accessible.name: title
    Accessible.selected: selected
    VorlanexToolTip {
        text: title
        visible: parent.hovered
    }
    TextMetrics {
        id: selectedTitle
        font: Typography.font("sectionLabel")
        text: button.title
    }

    contentItem: Column {
        spacing: 2
        Item {
            width: parent.width
            height: 22
            VorlanexSymbol {
                anchors.centerIn: parent
                name: button.symbol
                size: 17
                color: button.tint
            }
        }
        VorlanexText {
            id: label
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: button.title
            textStyle: button.selected ? "sectionLabel" : "subheadline"
            color: button.tint
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.85
        }
    }
    background: Rectangle {
        radius: 8
        color: button.fill(button.selected ? 0.08 : (button.hovered ? 0.05 : 0))
        border.width: button.visualFocus ? 2 : (button.selected && button.ThemeScope.increasedContrast ? 1 : 0)
        border.color: button.visualFocus ? button.ThemeScope.colors.accent : BeamStyle.indigo
    }
}
