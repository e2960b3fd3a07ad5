import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The line between groups of a settings menu, in the theme's separator colour.
T.MenuSeparator {
    id: separator
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 4
    bottomPadding: 4
    leftPadding: 10
    rightPadding: 10
    contentItem: Rectangle {
        implicitWidth: 120
        implicitHeight: 1
        color: separator.ThemeScope.colors.separator
    }
}
