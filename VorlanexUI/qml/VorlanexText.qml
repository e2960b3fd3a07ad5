import QtQuick
import Vorlanex

// A text in one style of the type scale: its font, letter spacing and a fixed line height.
Text {
    property string textStyle: "body"
    property bool tabular: false

    font: Typography.font(textStyle, tabular)
    lineHeightMode: Text.FixedHeight
    lineHeight: Typography.lineHeight(textStyle)
    color: ThemeScope.colors.text
}
