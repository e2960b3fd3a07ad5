import QtQuick
import QtQuick.Templates as T
import Vorlanex

// A small on/off switch: its tint (the theme's accent unless set) as the track while on, a quiet
// one inside an edge that stands off the ground while off, a white knob that slides (at once under
// reduce motion). Its text is only its accessible name.
T.Switch {
    id: control
    property color tint: ThemeScope.colors.accent
    // Drawn for a dark background: in the dark appearance, and on a band that is dark in both.
    property bool onDark: ThemeScope.dark
    readonly property color offTrack: onDark ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.14)
    // The off track's edge, which stands off the ground; under increased contrast it also edges
    // the on track.
    readonly property color offEdge: Flat.switchEdge(onDark, ThemeScope.increasedContrast)

    padding: 0
    spacing: 0
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45
    implicitWidth: 26
    implicitHeight: 15
    Accessible.role: Accessible.CheckBox

    indicator: Rectangle {
        implicitWidth: 26
        implicitHeight: 15
        radius: height / 2
        color: control.checked ? control.tint : control.offTrack
        border.width: 1
        border.color: control.checked && !control.ThemeScope.increasedContrast ? control.tint : control.offEdge
        Behavior on color {
            enabled: !control.ThemeScope.reduceMotion
            ColorAnimation {
                duration: 120
            }
        }
        Rectangle {
            objectName: "knob"
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: parent.height - 4
            height: width
            radius: width / 2
            color: "white"
            Behavior on x {
                enabled: !control.ThemeScope.reduceMotion
                NumberAnimation {
                    duration: 120
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
    contentItem: Item {}
}
