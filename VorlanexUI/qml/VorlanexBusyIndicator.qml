import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The settings' sign of work in progress: an open ring in the theme's secondary text colour,
// turning while running (still under reduce motion).
T.BusyIndicator {
    id: busy
    implicitWidth: 16
    implicitHeight: 16
    padding: 0

    contentItem: Item {
        visible: busy.running
        Rectangle {
            id: ring
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: busy.ThemeScope.colors.textTertiary
        }
        Rectangle {
            width: 4
            height: 4
            radius: 2
            x: (parent.width - width) / 2
            color: busy.ThemeScope.colors.text
        }
        RotationAnimator on rotation {
            running: busy.running && busy.visible && !busy.ThemeScope.reduceMotion
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
