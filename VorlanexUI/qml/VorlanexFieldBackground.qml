import QtQuick
import Vorlanex

// What the settings' fields and pop-up buttons stand on: the flat kit's quiet fill (stronger
// under the pointer) with its hairline, and the theme's accent as a ring while the control has
// the keyboard.
Rectangle {
    id: frame
    property bool hot: false
    property bool ring: false

    implicitWidth: 120
    implicitHeight: 28
    radius: 7
    color: Flat.quiet(ThemeScope.dark, hot)
    border.width: ring ? 2 : ThemeScope.increasedContrast ? 1 : Flat.hairlineWidth
    border.color: ring ? ThemeScope.colors.accent : Flat.hairline(ThemeScope.dark, ThemeScope.increasedContrast)
}
