import QtQuick
import QtQuick.Templates as T
import Vorlanex

// One choice of the settings' menus and pop-up lists: the theme's text, a check mark before the
// chosen one, an arrow after one that opens a submenu, the theme's highlight behind the one under
// the pointer or the keyboard. As wide as its text.
T.MenuItem {
    id: item

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    topPadding: 4
    bottomPadding: 4
    leftPadding: 24
    rightPadding: subMenu ? 30 : 12
    hoverEnabled: true
    font: Typography.font("body")

    readonly property bool lit: highlighted || (hovered && enabled)

    contentItem: Text {
        text: item.text
        font: item.font
        color: item.lit ? item.ThemeScope.colors.highlightedText : item.ThemeScope.colors.text
        opacity: item.enabled ? 1 : 0.45
        verticalAlignment: Text.AlignVCenter
    }
    indicator: Text {
        x: 7
        anchors.verticalCenter: parent.verticalCenter
        visible: item.checked
        text: "\u2713"
        font: item.font
        color: item.lit ? item.ThemeScope.colors.highlightedText : item.ThemeScope.colors.text
        Accessible.ignored: true
    }
    arrow: VorlanexSymbol {
        x: item.width - width - 12
        anchors.verticalCenter: parent.verticalCenter
        visible: item.subMenu !== null
        name: "chevron.right"
        size: 11
        color: item.lit ? item.ThemeScope.colors.highlightedText : item.ThemeScope.colors.textSecondary
        Accessible.ignored: true
    }
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 24
        x: 4
        width: item.width - 8
        radius: 5
        color: item.lit ? item.ThemeScope.colors.highlight : "transparent"
    }
}
