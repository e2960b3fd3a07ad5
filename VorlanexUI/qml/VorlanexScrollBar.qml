import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The settings' scroll bar: a thin rounded handle in the theme's text colour, faint until the
// pointer is over it or it is dragged; no track.
T.ScrollBar {
    id: bar

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    visible: policy !== T.ScrollBar.AlwaysOff
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        implicitWidth: bar.interactive ? 7 : 4
        implicitHeight: bar.interactive ? 7 : 4
        radius: Math.min(width, height) / 2
        color: bar.ThemeScope.colors.text
        opacity: bar.policy === T.ScrollBar.AlwaysOn || (bar.size < 1.0 && (bar.active || bar.hovered))
                 ? (bar.pressed ? 0.5 : bar.hovered ? 0.4 : 0.28) : 0
        visible: bar.size < 1.0
    }
}
