import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The settings' one-line text field: the theme's text on a quiet field, its prompt in the
// tertiary colour, the accent under a selection and around the field while it has the keyboard.
// It is at least as wide as its prompt.
T.TextField {
    id: field

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            prompt.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    topPadding: 5
    bottomPadding: 5
    leftPadding: 8
    rightPadding: 8
    font: Typography.font("body")
    color: ThemeScope.colors.text
    placeholderTextColor: ThemeScope.colors.textTertiary
    selectionColor: ThemeScope.colors.highlight
    selectedTextColor: ThemeScope.colors.highlightedText
    verticalAlignment: TextInput.AlignVCenter
    opacity: enabled ? 1 : 0.45

    Text {
        id: prompt
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        visible: field.length === 0 && field.preeditText === ""
        text: field.placeholderText
        font: field.font
        color: field.placeholderTextColor
        horizontalAlignment: field.horizontalAlignment
        verticalAlignment: field.verticalAlignment
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    background: VorlanexFieldBackground {
        hot: field.hovered
        ring: field.activeFocus
    }
}
