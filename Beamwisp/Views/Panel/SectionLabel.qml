import QtQuick
import Vorlanex

// The heading of one of the panel's blocks: its text in the section-label style, secondary, set in
// 8 from the leading edge.
VorlanexText {
    textStyle: "sectionLabel"
    color: ThemeScope.colors.textSecondary
    leftPadding: 8
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
