import QtQuick
import QtQuick.Templates as T
import Vorlanex
import Beamwisp

// A clickable list row: its content leading, a quiet wash under the pointer and while pressed.
// The whole rectangle, corners and padding included, takes clicks; the content keeps its own
// font and colours.
T.AbstractButton {
    id: row
    readonly property var look: BeamStyle.row(pressed, hovered, enabled, visualFocus, ThemeScope.dark,
                                               ThemeScope.increasedContrast)

    hoverEnabled: true
    padding: 0
    leftPadding: BeamStyle.rowPadding
    rightPadding: BeamStyle.rowPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(BeamStyle.rowHeight, implicitContentHeight)
    opacity: look.opacity
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Item {
        SoftSquircle {
            objectName: "fill"
            anchors.fill: parent
            radius: BeamStyle.cornerRadius
            fillColor: row.look.fill
        }
        SoftSquircle {
            objectName: "overlay"
            anchors.fill: parent
            visible: row.look.overlay.visible
            radius: BeamStyle.cornerRadius
            inset: row.look.overlay.width / 2
            strokeColor: row.look.overlay.color
            strokeWidth: row.look.overlay.width
        }
    }
}
