import QtQuick
import Vorlanex

// What the settings' pop-ups, menus and dialogs stand on: the theme's raised surface with the
// flat kit's hairline.
Rectangle {
    implicitWidth: 160
    implicitHeight: 32
    radius: 10
    color: ThemeScope.colors.elevated
    border.width: ThemeScope.increasedContrast ? 1 : Flat.hairlineWidth
    border.color: Flat.hairline(ThemeScope.dark, ThemeScope.increasedContrast)
}
