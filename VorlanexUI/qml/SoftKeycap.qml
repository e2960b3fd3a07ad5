import QtQuick
import Vorlanex

// A keyboard shortcut shown after a button's title, such as a return-key glyph: 11-point text at
// 55 % of the colour it is given (the title's). Not read out as part of the button.
Text {
    required property string symbol

    text: symbol
    font.family: Typography.font("body").family
    font.pixelSize: SoftGlass.typography.keycap
    opacity: SoftGlass.capsule.keycapOpacity
    Accessible.ignored: true
}
