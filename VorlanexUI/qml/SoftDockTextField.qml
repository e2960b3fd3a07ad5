pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex

// The input dock's field: one line of plain text, without a bezel or a background of its own,
// showing `placeholder` in the tertiary text colour while empty. Return (or Enter) emits
// `submit`.
VorlanexTextField {
    id: field
    property string placeholder: ""
    signal submit

    placeholderText: placeholder
    selectByMouse: true
    padding: 0
    background: null
    font.family: Typography.font("body").family
    font.pixelSize: Math.round(SoftGlass.dock.fieldFontSize)
    Accessible.name: placeholder
    onAccepted: submit()
}
