import QtQuick
import QtQuick.Templates as T
import QtQuick.Shapes
import Vorlanex
import Beamwisp

// A small rounded chip, selected (indigo, white text) or not, fitting its label when `compact`
// and as wide as it is laid out otherwise. It follows the pointer even while unavailable, so the
// chip stays enabled for the pointer and `available` decides whether it can be clicked; only the
// rounded shape takes clicks.
Item {
    id: chip
    property alias text: button.text
    property bool selected: false
    property bool compact: false
    property bool available: true
    readonly property alias pressed: button.pressed
    readonly property bool hovering: pointer.hovered
    readonly property var look: BeamStyle.chip(selected, compact, button.pressed, hovering, available,
                                               button.visualFocus, ThemeScope.dark, ThemeScope.increasedContrast)
    signal clicked

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    opacity: look.opacity

    HoverHandler {
        id: pointer
    }

    T.AbstractButton {
        id: button
        readonly property font textFont: Typography.font("callout", true)

        anchors.fill: parent
        enabled: chip.available
        padding: 0
        leftPadding: chip.compact ? BeamStyle.chipPadding : 0
        rightPadding: chip.compact ? BeamStyle.chipPadding : 0
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: Math.max(BeamStyle.chipHeight, implicitContentHeight)
        font.family: textFont.family
        font.pixelSize: textFont.pixelSize
        font.letterSpacing: textFont.letterSpacing
        font.weight: chip.look.semibold ? Font.DemiBold : Font.Medium
        containmentMask: shape
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.checked: chip.selected
        onClicked: chip.clicked()

        contentItem: Text {
            text: button.text
            font: button.font
            color: chip.look.text
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        background: Item {
            SoftSquircle {
                id: shape
                objectName: "fill"
                anchors.fill: parent
                containsMode: Shape.FillContains
                radius: BeamStyle.cornerRadius
                fillColor: chip.look.fill
            }
            SoftSquircle {
                objectName: "overlay"
                anchors.fill: parent
                visible: chip.look.overlay.visible
                radius: BeamStyle.cornerRadius
                inset: chip.look.overlay.width / 2
                strokeColor: chip.look.overlay.color
                strokeWidth: chip.look.overlay.width
            }
        }
    }
}
