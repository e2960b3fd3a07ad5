import QtQuick
import Vorlanex

// What the settings' fields and pop-up buttons stand on: the flat kit's quiet fill (stronger
// under the pointer) inside the theme's control border, which stands off the ground (the text
// colour under increased contrast), and the theme's accent as a ring while the control has the
// keyboard.
Rectangle {
    id: frame
    property bool hot: false
    property bool ring: false

    implicitWidth: 120
    implicitHeight: 28
    radius: 7
    color: Flat.quiet(ThemeScope.dark, hot)
    border.width: ring ? 2 : 1
    border.color: ring ? ThemeScope.colors.accent
                       : ThemeScope.increasedContrast ? ThemeScope.colors.text : ThemeScope.colors.controlBorder
}
