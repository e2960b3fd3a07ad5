import QtQuick
import QtQuick.Layouts
import Vorlanex

// A footnote under a settings section, in the secondary colour, wrapping onto as many lines as it
// needs and never cut.
VorlanexText {
    Layout.fillWidth: true
    textStyle: "footnote"
    color: ThemeScope.colors.textSecondary
    wrapMode: Text.Wrap
}
