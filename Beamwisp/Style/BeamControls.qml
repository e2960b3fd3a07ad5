import QtQuick
import QtQuick.Controls as QQC2
import Vorlanex

// A group of the default controls (text fields, spin boxes) in the program's colours, light or
// dark: the controls of its content take their palette from it.
QQC2.Control {
    padding: 0
    palette.base: ThemeScope.dark ? "#1e1e20" : "#ffffff"
    palette.text: ThemeScope.colors.text
    palette.button: ThemeScope.dark ? "#3a3a3c" : "#f2f2f2"
    palette.buttonText: ThemeScope.colors.text
    palette.window: ThemeScope.colors.background
    palette.windowText: ThemeScope.colors.text
    palette.placeholderText: ThemeScope.colors.textTertiary
    palette.mid: ThemeScope.colors.separator
    palette.dark: ThemeScope.dark ? "#5a5a5e" : "#b8b8bc"
}
