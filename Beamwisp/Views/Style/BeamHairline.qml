import QtQuick
import Vorlanex
import Beamwisp

// A separator as wide as it is laid out and as tall as the solid surface's hairline.
Rectangle {
    readonly property var look: BeamStyle.hairline(ThemeScope.dark, ThemeScope.increasedContrast)

    implicitHeight: look.width
    color: look.color
    Accessible.ignored: true
}
